# Runs at install time, before a component's files are installed (see packaging/Install.cmake), with
# VELMORA_INSTALL_FOLDERS (the component's destination folders; relative ones are taken from the
# install prefix) and VELMORA_CREATED_FOLDERS_FILE set. Writes to that file the DESTDIR of this
# install on the first line, then every destination folder that does not exist yet and every missing
# folder above it (up to "/", which stands for DESTDIR itself when that does not exist yet), as paths
# without DESTDIR, as CMake's install manifest lists the files. Folders that
# an earlier install into the same DESTDIR recorded and that still exist stay in the list.
# packaging/Uninstall.cmake removes these folders once they are empty.
set(destdir "$ENV{DESTDIR}")
set(created "")
if(EXISTS "${VELMORA_CREATED_FOLDERS_FILE}")
  file(STRINGS "${VELMORA_CREATED_FOLDERS_FILE}" earlier)
  list(POP_FRONT earlier earlier_destdir)
  if(earlier_destdir STREQUAL "DESTDIR=${destdir}")
    foreach(folder IN LISTS earlier)
      if(IS_DIRECTORY "${destdir}${folder}")
        list(APPEND created "${folder}")
      endif()
    endforeach()
  endif()
endif()
foreach(folder IN LISTS VELMORA_INSTALL_FOLDERS)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  # "/usr//lib/./vst3/" and "/usr/lib/vst3" name one folder: the walk up and the uninstall compare
  # folders as text.
  cmake_path(NORMAL_PATH folder)
  string(REGEX REPLACE "(.)/+$" "\\1" folder "${folder}")
  while(NOT EXISTS "${destdir}${folder}")
    list(APPEND created "${folder}")
    get_filename_component(parent "${folder}" DIRECTORY)
    # The top ("/", the root of DESTDIR) is its own parent: under a DESTDIR that does not exist
    # yet, nothing up to it exists, and it is recorded once like any folder the install creates.
    if(parent STREQUAL folder OR parent STREQUAL "")
      break()
    endif()
    set(folder "${parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(PREPEND created "DESTDIR=${destdir}")
list(JOIN created "\n" text)
file(WRITE "${VELMORA_CREATED_FOLDERS_FILE}" "${text}\n")
