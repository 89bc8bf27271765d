# orvix_addon(<folder>): the library addons_<folder> of every source of the current folder but its program's
# (under app/), on the add-ons' common layer, with the extra libraries given.
find_package(Qt6 REQUIRED COMPONENTS Sql)
function(orvix_addon folder)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER _src EXCLUDE REGEX "/app/")
    add_library(addons_${folder} STATIC ${_src})
    target_link_libraries(addons_${folder} PUBLIC addons_util addons_common platform ${ARGN})
    orvix_automoc(addons_${folder} ${_src})
    orvix_use_pch(addons_${folder} orvix_pch_core)
endfunction()

# orvix_addon_program(<folder> <program>): the add-on's program from app/, built beside orvix (where the
# launcher looks), on its library, the bus client and the add-ons' window classes.
function(orvix_addon_program folder program)
    file(GLOB _app CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/app/*.h)
    add_executable(${program} ${_app})
    target_link_libraries(${program} PRIVATE addons_${folder} addons_bus addons_util platform_gui)
    orvix_automoc(${program} ${_app})
    orvix_use_pch(${program} orvix_pch_gui)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/workstation)
endfunction()
