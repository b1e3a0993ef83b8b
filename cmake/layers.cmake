# Includes point one way: export and reflow -> foundation -> sdk <- host.

# Lets `target`, and whatever links it, include "<folder>/...". The project's root is on no include path, so a layer
# sees only the layers that it links.
function(kx_offer_headers target scope folder)
  set(view ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${view})
endfunction()

# Sets `variable` to the C++ sources below the given folders.
function(kx_sources variable)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Defines `<id>_code`, the sources of the current folder over that plug-in's foundation, and the library `name`.
function(kx_add_plug_in name id)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  kx_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${id}_code OBJECT ${sources})
  kx_offer_headers(${id}_code PUBLIC ${folder})
  target_link_libraries(${id}_code PUBLIC ${id}_foundation)

  add_library(${name} MODULE)
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE ${id}_code ${id}_foundation)
  set(map ${PROJECT_SOURCE_DIR}/cmake/plug_in.map)
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic,--no-undefined,--version-script=${map})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
endfunction()

# Adds to `target` the table of published data that tools/generate_<name>.py writes.
function(kx_generate_table target name)
  set(generator ${PROJECT_SOURCE_DIR}/tools/generate_${name}.py)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${name}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${KX_PYTHON} -B ${generator} ${source}
    DEPENDS ${generator} ${PROJECT_SOURCE_DIR}/tools/generated_source.py ${ARGN}
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
