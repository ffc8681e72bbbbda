# Embeds the icons of ui/symbols.txt into TARGET as :/symbols/NAME.drawing, where NAME is
# the symbol name the screens use: what each icon draws, recorded at build time by
# ks_record_drawings (RecordDrawings.cpp) with Qt's SVG renderer, so that the app needs none.
add_executable(ks_record_drawings RecordDrawings.cpp Drawing.cpp)
target_include_directories(ks_record_drawings PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(ks_record_drawings PRIVATE Qt6::Gui Qt6::Svg ks_warnings)
function(ks_embed_symbols target)
    set(icons /usr/share/bootstrap-icons/svg)
    if(NOT EXISTS ${icons})
        message(FATAL_ERROR "The symbols are drawn from the Debian package bootstrap-icons, "
                            "which is not installed (${icons} is missing): ./ks installs it.")
    endif()
    set(table ${CMAKE_CURRENT_SOURCE_DIR}/symbols.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} lines REGEX "^[^#]")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/symbols)
    set(files)
    set(pairs)
    set(icons_used)
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^([^ ]+) +([^ ]+)$" matched "${line}")
        if(NOT matched)
            message(FATAL_ERROR "symbols.txt: cannot read the line '${line}'")
        endif()
        set(name ${CMAKE_MATCH_1})
        set(icon ${icons}/${CMAKE_MATCH_2}.svg)
        if(NOT EXISTS ${icon})
            message(FATAL_ERROR "symbols.txt: ${name} names ${icon}, which bootstrap-icons lacks")
        endif()
        list(APPEND pairs ${name}=${icon})
        list(APPEND icons_used ${icon})
        list(APPEND files ${out}/${name}.drawing)
    endforeach()
    add_custom_command(
        OUTPUT ${files}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ks_record_drawings ${out} ${pairs}
        DEPENDS ks_record_drawings ${icons_used} ${table}
        COMMENT "Recording the system symbols")
    # Uncompressed: a symbol is read where it lies, without a decompressor
    qt_add_resources(${target} ks_symbols PREFIX /symbols BASE ${out} OPTIONS -no-compress
                     FILES ${files})
endfunction()
