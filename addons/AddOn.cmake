# orvix_addon(<folder>): the library addons_<folder> of every source of the current folder but the program's
# Main.cpp, on the add-ons' common layer, with the extra libraries given.
find_package(Qt6 REQUIRED COMPONENTS Sql)
function(orvix_addon folder)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER _src EXCLUDE REGEX "/Main\\.cpp$")
    add_library(addons_${folder} STATIC ${_src})
    target_link_libraries(addons_${folder} PUBLIC addons_common platform ${ARGN})
    orvix_automoc(addons_${folder} ${_src})
    orvix_use_pch(addons_${folder} orvix_pch_core)
endfunction()
