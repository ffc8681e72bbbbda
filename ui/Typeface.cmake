# Embeds the app's own cut of Inter into TARGET as :/typeface/WEIGHT.otf (Regular, Medium,
# SemiBold, Bold), cut at build time from the system's faces (Debian's fonts-inter) by
# cut_typeface.py with fontTools (Debian's python3-fonttools). Stored uncompressed, so that the
# app hands the faces to the font database where they lie in the program, without a copy.
function(ks_embed_typeface target)
    set(faces /usr/share/fonts/opentype/inter)
    if(NOT EXISTS ${faces}/Inter-Regular.otf)
        message(FATAL_ERROR "The app's typeface is cut from the Debian package fonts-inter, "
                            "which is not installed (${faces} is missing): ./ks installs it.")
    endif()
    # Debian's own Python, which has fontTools; not one of the environment's
    find_program(KS_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    execute_process(COMMAND ${KS_DEBIAN_PYTHON} -c "import fontTools.subset"
                    RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing)
        message(FATAL_ERROR "The app's typeface is cut with fontTools, from the Debian package "
                            "python3-fonttools, which is not installed: ./ks installs it.")
    endif()
    set(cut ${CMAKE_CURRENT_SOURCE_DIR}/cut_typeface.py)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/typeface)
    set(files)
    foreach(weight Regular Medium SemiBold Bold)
        add_custom_command(
            OUTPUT ${out}/${weight}.otf
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
            COMMAND ${KS_DEBIAN_PYTHON} ${cut} ${faces}/Inter-${weight}.otf ${out}/${weight}.otf
                    "Inter Latin"
            DEPENDS ${cut} ${faces}/Inter-${weight}.otf
            COMMENT "Cutting the app's typeface: ${weight}")
        list(APPEND files ${out}/${weight}.otf)
    endforeach()
    qt_add_resources(${target} ks_typeface PREFIX /typeface BASE ${out} OPTIONS -no-compress
                     FILES ${files})
endfunction()
