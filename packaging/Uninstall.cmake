# `make uninstall`: removes every file an install of one component put in place and then the
# folders that install created, once they are empty; nothing else.
#   DESTDIR=... cmake -DMANIFEST=build/install_manifest_<component>.txt \
#         -DCREATED_FOLDERS=build/install_created_folders_<component>.txt -P packaging/Uninstall.cmake
# The manifest is CMake's, written at install time; the list of created folders is written by
# packaging/RecordCreatedFolders.cmake and names the DESTDIR of that install, which must be this one.
# Both list paths without DESTDIR. Empty folders inside an installed bundle go as well: the folders
# of a bundle are part of it.
cmake_minimum_required(VERSION 3.22)

if(NOT EXISTS "${MANIFEST}" OR NOT EXISTS "${CREATED_FOLDERS}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (no such install from this build folder).")
endif()
set(destdir "$ENV{DESTDIR}")
file(STRINGS "${MANIFEST}" files)
file(STRINGS "${CREATED_FOLDERS}" created)
list(POP_FRONT created installed_destdir)
if(NOT installed_destdir STREQUAL "DESTDIR=${destdir}")
  message(FATAL_ERROR "The last install had ${installed_destdir}, not DESTDIR=${destdir}: nothing removed.")
endif()

set(folders "")
foreach(file IN LISTS files)
  if(EXISTS "${destdir}${file}" OR IS_SYMLINK "${destdir}${file}")
    file(REMOVE "${destdir}${file}")
    message(STATUS "Removed ${destdir}${file}")
  endif()
  # The file's folders up to the first one that is not a bundle's and was there before the install.
  get_filename_component(folder "${file}" DIRECTORY)
  cmake_path(NORMAL_PATH folder) # as the created folders were recorded
  string(REGEX REPLACE "(.)/+$" "\\1" folder "${folder}")
  while(folder MATCHES "/[^/]+\\.(vst3|lv2)(/|$)" OR folder IN_LIST created)
    list(APPEND folders "${folder}")
    get_filename_component(parent "${folder}" DIRECTORY)
    if(parent STREQUAL folder OR parent STREQUAL "") # "/": DESTDIR itself, created by the install
      break()
    endif()
    set(folder "${parent}")
  endwhile()
endforeach()

# Deepest first, so that a folder is empty once its subfolders are gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders COMPARE STRING ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(folder STREQUAL "/")
    if(destdir STREQUAL "")
      continue() # never the file system's root
    endif()
    set(folder "")
  endif()
  set(folder "${destdir}${folder}")
  file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT entries)
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed ${folder}/")
  endif()
endforeach()
file(REMOVE "${MANIFEST}" "${CREATED_FOLDERS}")
