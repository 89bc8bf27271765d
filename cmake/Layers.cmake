# One static library per layer and per window family, with its dependencies written out.
#
# Precompiled headers (ORVIX_PCH) are made once per kind of layer, by a small holder target each, and reused
# by every library of that kind: QtCore's text and list headers for the layers without widgets, the widget
# headers besides them for the layers with widgets.

set(_orvix_pch_core <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QStringList> <memory> <vector>)
set(_orvix_pch_gui ${_orvix_pch_core} <QtWidgets/QWidget> <QtWidgets/QDialog> <QtGui/QPainter>)

if(ORVIX_PCH)
    # Written only when its text changes, so that a new configure (a new family) rebuilds nothing here.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/orvix_pch_holder.cpp CONTENT "// Holds the shared precompiled headers.\n")
    add_library(orvix_pch_core OBJECT ${PROJECT_BINARY_DIR}/orvix_pch_holder.cpp)
    target_link_libraries(orvix_pch_core PUBLIC Qt6::Core)
    target_precompile_headers(orvix_pch_core PRIVATE ${_orvix_pch_core})
    add_library(orvix_pch_gui OBJECT ${PROJECT_BINARY_DIR}/orvix_pch_holder.cpp)
    target_link_libraries(orvix_pch_gui PUBLIC Qt6::Widgets)
    target_precompile_headers(orvix_pch_gui PRIVATE ${_orvix_pch_gui})
endif()

# orvix_use_pch(<target> <holder>): the target compiles with the holder's precompiled headers.
function(orvix_use_pch name holder)
    if(ORVIX_PCH)
        target_precompile_headers(${name} REUSE_FROM ${holder})
    endif()
endfunction()

# orvix_automoc(<target> <sources>...): moc runs only for a target with a Q_OBJECT, Q_GADGET or Q_NAMESPACE
# class among its sources.
function(orvix_automoc name)
    foreach(_file ${ARGN})
        if(_file MATCHES "\\.(h|cpp)$")
            file(STRINGS ${_file} _meta REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
            if(_meta)
                set_target_properties(${name} PROPERTIES AUTOMOC ON)
                return()
            endif()
        endif()
    endforeach()
endfunction()

# orvix_layer(<target> [GUI] <dependencies>...): every .cpp and .h under the current folder (but those of
# subfolders with a build file of their own).
# A folder without sources yet gives an interface library, so that the layers above can name it.
function(orvix_layer name)
    cmake_parse_arguments(_l "GUI" "" "" ${ARGN})
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    # A subfolder with a build file of its own is its own library.
    file(GLOB_RECURSE _own_builds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(_build ${_own_builds})
        get_filename_component(_own ${_build} DIRECTORY)
        list(FILTER _src EXCLUDE REGEX "^${_own}/")
    endforeach()
    if(NOT _src MATCHES "\\.cpp")
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${_l_UNPARSED_ARGUMENTS})
        return()
    endif()
    add_library(${name} STATIC ${_src})
    target_link_libraries(${name} PUBLIC ${_l_UNPARSED_ARGUMENTS})
    orvix_automoc(${name} ${_src})
    if(_l_GUI)
        orvix_use_pch(${name} orvix_pch_gui)
    else()
        orvix_use_pch(${name} orvix_pch_core)
    endif()
endfunction()

# orvix_program_library(<target> <holder> <dependencies>...): a satellite program's library, every .cpp and .h under
# the current folder but the programs' Main.cpp, with the holder's precompiled headers.
function(orvix_program_library name holder)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER _src EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${name} STATIC ${_src})
    target_link_libraries(${name} PUBLIC ${ARGN})
    orvix_automoc(${name} ${_src})
    orvix_use_pch(${name} ${holder})
endfunction()

# orvix_satellite_program(<program> <main> <library>): the program of the main source (under the current folder)
# on its library, built beside orvix, where the launcher looks.
function(orvix_satellite_program program main library)
    add_executable(${program} ${CMAKE_CURRENT_SOURCE_DIR}/${main})
    target_link_libraries(${program} PRIVATE ${library})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/workstation)
endfunction()

# orvix_window_family(<family> [TEST_ONLY]): the library windows_<family> of the current folder
# (windows/<family>/), on the controls. A TEST_ONLY family (tests/windows/<family>/family/) lives in the tests:
# the program does not link it and the product's bundles do not hold its scripts.
function(orvix_window_family family)
    cmake_parse_arguments(_f "TEST_ONLY" "" "" ${ARGN})
    orvix_layer(windows_${family} GUI controls)
    if(_f_TEST_ONLY)
        set_property(GLOBAL APPEND PROPERTY ORVIX_TEST_WINDOW_FAMILIES windows_${family})
    else()
        set_property(GLOBAL APPEND PROPERTY ORVIX_WINDOW_FAMILIES windows_${family})
    endif()
endfunction()
