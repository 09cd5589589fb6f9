# Runs at install time, before a component's files are installed (see packaging/Install.cmake), with
# VELMORA_INSTALL_FOLDERS (the component's destination folders; relative ones are taken from the
# install prefix) and VELMORA_CREATED_FOLDERS_FILE set. Adds every destination folder that does not
# exist yet, and every missing folder above it, to that file; folders recorded by an earlier install
# that still exist stay in it. packaging/Uninstall.cmake removes these once they are empty.
set(created "")
if(EXISTS "${VELMORA_CREATED_FOLDERS_FILE}")
  file(STRINGS "${VELMORA_CREATED_FOLDERS_FILE}" earlier)
  foreach(folder IN LISTS earlier)
    if(IS_DIRECTORY "${folder}")
      list(APPEND created "${folder}")
    endif()
  endforeach()
endif()
foreach(folder IN LISTS VELMORA_INSTALL_FOLDERS)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  set(folder "$ENV{DESTDIR}${folder}")
  while(NOT EXISTS "${folder}")
    list(APPEND created "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(JOIN created "\n" text)
file(WRITE "${VELMORA_CREATED_FOLDERS_FILE}" "${text}\n")
