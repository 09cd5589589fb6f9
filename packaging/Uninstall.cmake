# `make uninstall`: removes every file an install of one component put in place and then the
# folders that install created, once they are empty; nothing else.
#   cmake -DMANIFEST=build/install_manifest_<component>.txt \
#         -DCREATED_FOLDERS=build/install_created_folders_<component>.txt -P packaging/Uninstall.cmake
# The manifest (CMake writes it at install time) holds full paths, DESTDIR included. Empty folders
# inside an installed bundle go as well: the folders of a bundle are part of it.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (no install from this build folder).")
endif()
file(STRINGS "${MANIFEST}" files)
set(created "")
if(EXISTS "${CREATED_FOLDERS}")
  file(STRINGS "${CREATED_FOLDERS}" created)
endif()

set(folders "")
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed ${file}")
  endif()
  # The file's folders up to the first one that is not a bundle's and was there before the install.
  get_filename_component(folder "${file}" DIRECTORY)
  while(folder MATCHES "/[^/]+\\.(vst3|lv2)(/|$)" OR folder IN_LIST created)
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# Deepest first, so that a folder is empty once its subfolders are gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders COMPARE STRING ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT entries)
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed ${folder}/")
  endif()
endforeach()
file(REMOVE "${MANIFEST}" "${CREATED_FOLDERS}")
