# One static library per code folder. Files of the folder itself (no widgets) form the library
# named after the folder ("platform/db" -> platform_db); files in its gui/ subfolder form a
# second library (platform_db_gui) with Qt Widgets, so that the rules link no widgets.
# A folder with no sources yet gets an empty interface library, so dependents still link.

function(veltlav_nombre carpeta salida)
    string(REPLACE "/" "_" n "${carpeta}")
    set(${salida} ${n} PARENT_SCOPE)
endfunction()

function(veltlav_carpeta carpeta)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    veltlav_nombre(${carpeta} nombre)
    set(dir ${CMAKE_SOURCE_DIR}/${carpeta})
    file(GLOB fuentes CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    file(GLOB cabeceras CONFIGURE_DEPENDS ${dir}/*.h)
    file(GLOB recursos CONFIGURE_DEPENDS ${dir}/*.qrc)
    set(extra_libs "")
    set(extra_inc "")
    if(EXISTS ${dir}/folder.cmake)
        # A folder may name the system libraries it needs (pkg-config modules and the like).
        include(${dir}/folder.cmake)
    endif()
    if(fuentes)
        add_library(${nombre} STATIC ${fuentes} ${cabeceras} ${recursos})
        target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR} ${extra_inc})
        target_link_libraries(${nombre} PUBLIC Qt6::Core Qt6::Gui ${ARG_DEPS} ${extra_libs})
        target_compile_definitions(${nombre} PUBLIC VELTLAV_RECURSOS="${VELTLAV_RECURSOS}")
        target_compile_options(${nombre} PRIVATE -Wall -Wextra)
    else()
        add_library(${nombre} INTERFACE)
        target_include_directories(${nombre} INTERFACE ${CMAKE_SOURCE_DIR} ${extra_inc})
        target_link_libraries(${nombre} INTERFACE Qt6::Core Qt6::Gui ${ARG_DEPS} ${extra_libs})
        target_compile_definitions(${nombre} INTERFACE VELTLAV_RECURSOS="${VELTLAV_RECURSOS}")
    endif()

    # The windows of the folder, over its rules and over the windows of what it stands on.
    set(gui_deps "")
    foreach(d ${ARG_DEPS})
        if(TARGET ${d}_gui)
            list(APPEND gui_deps ${d}_gui)
        endif()
    endforeach()
    file(GLOB fuentes_gui CONFIGURE_DEPENDS ${dir}/gui/*.cpp)
    file(GLOB cabeceras_gui CONFIGURE_DEPENDS ${dir}/gui/*.h)
    file(GLOB recursos_gui CONFIGURE_DEPENDS ${dir}/gui/*.qrc)
    if(fuentes_gui)
        add_library(${nombre}_gui STATIC ${fuentes_gui} ${cabeceras_gui} ${recursos_gui})
        target_link_libraries(${nombre}_gui PUBLIC ${nombre} ${gui_deps} Qt6::Widgets
                                                   Qt6::PrintSupport ${extra_gui_libs})
        target_compile_options(${nombre}_gui PRIVATE -Wall -Wextra)
    else()
        add_library(${nombre}_gui INTERFACE)
        target_link_libraries(${nombre}_gui INTERFACE ${nombre} ${gui_deps} Qt6::Widgets
                                                      Qt6::PrintSupport)
    endif()
endfunction()

# Test executables of one code folder: tests/<folder>/*.cpp form test_<name> (rules only,
# no widgets) and tests/<folder>/gui/*.cpp form test_<name>_gui (real windows, offscreen).
# A test file whose name starts with "pg_" becomes its own executable labelled "postgres".
function(veltlav_pruebas carpeta)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    veltlav_nombre(${carpeta} nombre)
    set(dir ${CMAKE_SOURCE_DIR}/tests/${carpeta})
    file(GLOB fuentes CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB fuentes_pg CONFIGURE_DEPENDS ${dir}/pg_*.cpp)
    if(fuentes_pg)
        list(REMOVE_ITEM fuentes ${fuentes_pg})
    endif()
    if(fuentes)
        veltlav_ejecutable_prueba(test_${nombre} "${fuentes}" "${nombre};test_main;test_support;${ARG_DEPS}" "")
    endif()
    if(fuentes_pg)
        veltlav_ejecutable_prueba(test_${nombre}_pg "${fuentes_pg}" "${nombre};test_main;test_support;${ARG_DEPS}" postgres)
    endif()
    file(GLOB fuentes_gui CONFIGURE_DEPENDS ${dir}/gui/*.cpp)
    if(fuentes_gui)
        veltlav_ejecutable_prueba(test_${nombre}_gui "${fuentes_gui}"
            "${nombre}_gui;test_support_gui;${ARG_DEPS}" gui)
    endif()
endfunction()

function(veltlav_ejecutable_prueba exe fuentes libs etiqueta)
    add_executable(${exe} ${fuentes})
    target_link_libraries(${exe} PRIVATE ${libs} GTest::gtest GTest::gmock Qt6::Test)
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 900)
    if(etiqueta)
        set_tests_properties(${exe} PROPERTIES LABELS ${etiqueta})
    endif()
endfunction()
