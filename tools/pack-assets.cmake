# Packs assets/ into the package asset folder: one zip archive per top-level
# archive folder, the tables as plain files, the built-in resources as files.
# Run with -DSRC=<assets> -DDST=<StreamingAssets> -DTOOLS=<tools>.
file(MAKE_DIRECTORY ${DST})
foreach(plain Json Resources)
  if(EXISTS ${SRC}/${plain})
    file(REMOVE_RECURSE ${DST}/${plain})
    file(COPY ${SRC}/${plain} DESTINATION ${DST})
  endif()
endforeach()
foreach(archive ui music sound)
  if(EXISTS ${SRC}/${archive})
    file(GLOB_RECURSE members RELATIVE ${SRC}/${archive} ${SRC}/${archive}/*)
    file(REMOVE ${DST}/${archive})
    if(members)
      execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/${archive} --format=zip -- ${members}
                      WORKING_DIRECTORY ${SRC}/${archive} RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "packing ${archive} failed")
      endif()
    endif()
  endif()
endforeach()
