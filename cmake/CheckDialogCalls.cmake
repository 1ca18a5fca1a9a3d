# Run by ctest: the program's own code (app/ and engine/) shows no Qt dialog of its own
# accord. Message boxes, input boxes and file dialogs go through the dialog service; its
# own windows are run with Dialogs().ExecDialog(window), never with exec() (a popup menu
# opens with popup()). The event loop is entered with the static QApplication::exec().
#   cmake -DROOT=<project root> -P CheckDialogCalls.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<project root> -P CheckDialogCalls.cmake")
endif()

set(forbidden "QMessageBox::|QFileDialog::|QInputDialog::|\\.exec\\(|->exec\\(")
file(GLOB_RECURSE files "${ROOT}/app/*.cpp" "${ROOT}/app/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/engine/*.h")
set(found)
foreach(path IN LISTS files)
  file(STRINGS "${path}" hits REGEX "${forbidden}")
  foreach(line IN LISTS hits)
    if(line MATCHES "${forbidden}")
      file(RELATIVE_PATH name "${ROOT}" "${path}")
      string(STRIP "${line}" text)
      list(APPEND found "${name}: ${text}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "Dialogs shown past the dialog service:\n${report}")
endif()
