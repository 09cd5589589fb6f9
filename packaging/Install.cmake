# Install rules and the Debian package. Three install components hold the same files in two layouts:
#
#   system   relative to the install prefix (`cmake --install --prefix /usr`):
#            lib/vst3, lib/lv2, bin, share/applications, share/icons/hicolor/256x256/apps
#   user     where a user's hosts and desktop look, under the home folder of whoever configured the
#            build tree: ~/.vst3, ~/.lv2, ~/.local/bin, ~/.local/share/applications and
#            ~/.local/share/icons/hicolor/256x256/apps
#   package  the system layout, for CPack (under /usr in the package)
#
# `make install` and `make uninstall` choose between user and system (PREFIX), `make package` runs
# CPack. All honour DESTDIR. Before its files, an install of user or system records which of its
# folders do not exist yet (packaging/RecordCreatedFolders.cmake), so that packaging/Uninstall.cmake
# removes those folders again, and only those, once they are empty. CPack's own install (package)
# leaves those records and the install manifests of user and system alone.

# The app is installed under a lower-case name, as programs on Linux are.
set(VELMORA_APP_INSTALL_NAME velmora)
set(VELMORA_ICON_SIZE 256x256)
# The icon is the studio mark of the about window, cropped to its circle:
#   convert resources/logo_studiomark.png -crop 224x224+189+89 +repage -background none \
#     -gravity center -extent 236x236 -resize 256x256 -strip packaging/velmora.png
set(VELMORA_ICON_FILE ${CMAKE_CURRENT_LIST_DIR}/velmora.png)

get_target_property(VELMORA_VST3_BUNDLE Velmora_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property(VELMORA_LV2_BUNDLE Velmora_LV2 JUCE_PLUGIN_ARTEFACT_FILE)

set(VELMORA_USER_HOME "$ENV{HOME}")
if(NOT VELMORA_USER_HOME)
  set(VELMORA_USER_HOME "/nonexistent") # no user install without a home; the system layout still works
endif()

# velmora_install_layout(component vst3 lv2 bin applications icons exec [RECORD_FOLDERS])
# Installs everything into the given folders (relative ones are taken from the install prefix); the
# desktop entry starts `exec`. With RECORD_FOLDERS, the install first records the folders it creates.
function(velmora_install_layout component vst3_dir lv2_dir bin_dir applications_dir icons_dir exec)
  if("RECORD_FOLDERS" IN_LIST ARGN)
    set(folders "${vst3_dir}" "${lv2_dir}" "${bin_dir}" "${applications_dir}" "${icons_dir}")
    install(CODE "set(VELMORA_INSTALL_FOLDERS \"${folders}\")
set(VELMORA_CREATED_FOLDERS_FILE \"${CMAKE_BINARY_DIR}/install_created_folders_${component}.txt\")"
      COMPONENT ${component})
    install(SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RecordCreatedFolders.cmake COMPONENT ${component})
  endif()

  install(DIRECTORY "${VELMORA_VST3_BUNDLE}" DESTINATION "${vst3_dir}" COMPONENT ${component})
  install(DIRECTORY "${VELMORA_LV2_BUNDLE}" DESTINATION "${lv2_dir}" COMPONENT ${component})
  install(PROGRAMS $<TARGET_FILE:Velmora_Standalone> DESTINATION "${bin_dir}"
    RENAME ${VELMORA_APP_INSTALL_NAME} COMPONENT ${component})
  install(PROGRAMS $<TARGET_FILE:velmora-render> $<TARGET_FILE:velmora-wavetable> DESTINATION "${bin_dir}"
    COMPONENT ${component})

  set(VELMORA_DESKTOP_EXEC "${exec}")
  set(desktop_file ${CMAKE_BINARY_DIR}/packaging/${component}/${VELMORA_APP_INSTALL_NAME}.desktop)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/velmora.desktop.in ${desktop_file} @ONLY)
  install(FILES ${desktop_file} DESTINATION "${applications_dir}" COMPONENT ${component})
  install(FILES ${VELMORA_ICON_FILE} DESTINATION "${icons_dir}" RENAME ${VELMORA_APP_INSTALL_NAME}.png
    COMPONENT ${component})
endfunction()

# The system layout starts the app through the PATH (/usr/bin, /usr/local/bin); the user layout by
# its full path, since ~/.local/bin is not on every desktop's PATH.
set(VELMORA_SYSTEM_LAYOUT lib/vst3 lib/lv2 bin share/applications share/icons/hicolor/${VELMORA_ICON_SIZE}/apps
  ${VELMORA_APP_INSTALL_NAME})
velmora_install_layout(system ${VELMORA_SYSTEM_LAYOUT} RECORD_FOLDERS)
velmora_install_layout(package ${VELMORA_SYSTEM_LAYOUT})
velmora_install_layout(user "${VELMORA_USER_HOME}/.vst3" "${VELMORA_USER_HOME}/.lv2" "${VELMORA_USER_HOME}/.local/bin"
  "${VELMORA_USER_HOME}/.local/share/applications"
  "${VELMORA_USER_HOME}/.local/share/icons/hicolor/${VELMORA_ICON_SIZE}/apps"
  "${VELMORA_USER_HOME}/.local/bin/${VELMORA_APP_INSTALL_NAME}" RECORD_FOLDERS)

# --------------------------------------------------------------------------------------------------
# The Debian package: velmora_<version>_<architecture>.deb, the system layout under /usr, its
# run-time dependencies computed from the binaries by dpkg-shlibdeps.
find_program(VELMORA_DPKG dpkg)
if(VELMORA_DPKG)
  execute_process(COMMAND ${VELMORA_DPKG} --print-architecture
    OUTPUT_VARIABLE VELMORA_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(VELMORA_DEB_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VELMORA_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${VELMORA_COMPANY_NAME} <${VELMORA_COMPANY_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "polyphonic wavetable synthesizer (VST3, LV2 and standalone)")
# The long description, in lines of fewer than 80 characters as Debian's control files want.
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora designs single-cycle waveforms from hand-drawn curves and plays
them, or a bank of up to 128 of them scanned as a wavetable, through up
to sixteen voices with detuned unison oscillators, 24 filter types and
curved envelopes.
This package holds the VST3 and LV2 plug-ins, the standalone app (JACK
or ALSA) with its desktop entry, and the command-line tools
velmora-render (MIDI file to WAV file) and velmora-wavetable (wavetable
WAV files in and out of presets).")
set(CPACK_PACKAGE_FILE_NAME "velmora_${PROJECT_VERSION}_${VELMORA_DEB_ARCHITECTURE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL package)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}.deb")
set(CPACK_DEBIAN_PACKAGE_NAME velmora)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELMORA_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_COMPANY_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# JUCE loads libjack at run time when it is there; the app runs on ALSA without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd2 | pipewire-jack")
include(CPack)
