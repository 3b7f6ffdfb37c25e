# Packs assets/ into the package asset folder (StreamingAssets):
#  - every archive listed in assets/archives.json becomes a zip archive named
#    after it (no extension), made from the folder of the same name (an empty
#    archive when the folder is missing or empty);
#  - the main archive ("main" in archives.json, "Android") holds the
#    dependency manifest "AssetManifest.manifest", written from that list;
#  - everything else at the top of assets/ (Json/, Resources/, settings) is
#    copied as it is.
# Archives are reproducible (members sorted; the zip tool writes fixed time
# stamps and permissions) and one whose inputs did not change is not rewritten.
# Asset names are file names without extension and must be unique within an
# archive; hidden files (".gitkeep") are left out everywhere.
#
# archives.json:
#   { "main": "Android",
#     "archives": [ { "name": "ui", "dependencies": [] }, ... ] }
#
# Files made by the build (the synthesised audio) come from GENERATED, a
# folder laid out like assets/: its folder of an archive's name is packed
# into that archive together with the one in assets/.
#
# Run: cmake -DSRC=<assets> -DDST=<StreamingAssets> -DZIP_TOOL=<pack-zip program>
#            [-DSTAGE=<work folder>] [-DGENERATED=<folder>] -P pack-assets.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SRC OR NOT DST OR NOT ZIP_TOOL)
  message(FATAL_ERROR "pack-assets: give -DSRC=<assets folder>, -DDST=<StreamingAssets folder> and -DZIP_TOOL=<pack-zip program>")
endif()
if(NOT STAGE)
  set(STAGE "${DST}.pack")
endif()
set(MANIFEST_FILE AssetManifest.manifest)

# ---- the archive list --------------------------------------------------------
set(list_file "${SRC}/archives.json")
if(NOT EXISTS "${list_file}")
  message(FATAL_ERROR "pack-assets: ${list_file} is missing: it lists the archives and their dependencies")
endif()
file(READ "${list_file}" list_json)

macro(json_get out)
  string(JSON ${out} ERROR_VARIABLE json_err ${ARGN})
  if(json_err)
    message(FATAL_ERROR "pack-assets: ${list_file}: ${json_err}")
  endif()
endmacro()

json_get(main_name GET "${list_json}" main)
json_get(archive_count LENGTH "${list_json}" archives)
set(name_regex "^[A-Za-z0-9_.-]+$")
if(NOT main_name MATCHES "${name_regex}")
  message(FATAL_ERROR "pack-assets: ${list_file}: bad main archive name \"${main_name}\"")
endif()

set(archive_names "")
set(manifest_text "{\n  \"archives\": [")
if(archive_count GREATER 0)
  math(EXPR last "${archive_count} - 1")
  foreach(i RANGE ${last})
    json_get(name GET "${list_json}" archives ${i} name)
    if(NOT name MATCHES "${name_regex}" OR name STREQUAL main_name OR name MATCHES "^[.]")
      message(FATAL_ERROR "pack-assets: ${list_file}: bad archive name \"${name}\"")
    endif()
    if(name IN_LIST archive_names)
      message(FATAL_ERROR "pack-assets: ${list_file}: archive \"${name}\" is listed twice")
    endif()
    list(APPEND archive_names "${name}")
  endforeach()
  foreach(i RANGE ${last})
    json_get(name GET "${list_json}" archives ${i} name)
    string(JSON dep_count ERROR_VARIABLE no_deps LENGTH "${list_json}" archives ${i} dependencies)
    if(no_deps)
      set(dep_count 0)
    endif()
    set(deps_text "")
    if(dep_count GREATER 0)
      math(EXPR dep_last "${dep_count} - 1")
      foreach(j RANGE ${dep_last})
        json_get(dep GET "${list_json}" archives ${i} dependencies ${j})
        if(NOT dep IN_LIST archive_names OR dep STREQUAL name)
          message(FATAL_ERROR "pack-assets: ${list_file}: \"${name}\" depends on \"${dep}\", which is not another listed archive")
        endif()
        if(deps_text)
          string(APPEND deps_text ", ")
        endif()
        string(APPEND deps_text "\"${dep}\"")
      endforeach()
    endif()
    if(i GREATER 0)
      string(APPEND manifest_text ",")
    endif()
    string(APPEND manifest_text "\n    { \"name\": \"${name}\", \"dependencies\": [${deps_text}] }")
  endforeach()
endif()
string(APPEND manifest_text "\n  ]\n}\n")

# ---- packing one archive -----------------------------------------------------
# Files below `dir`, relative, sorted, hidden ones left out.
function(collect_members dir out)
  set(result "")
  if(IS_DIRECTORY "${dir}")
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
    foreach(m IN LISTS found)
      if(m MATCHES "(^|/)[.]")
        continue()
      endif()
      if(m MATCHES "[;\\\\\n]")
        message(FATAL_ERROR "pack-assets: ${dir}/${m}: file names may not hold ';', '\\' or line breaks")
      endif()
      list(APPEND result "${m}")
    endforeach()
  endif()
  list(SORT result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(pack_archive name dir members)
  # Asset names must be unique: code asks for a bare name.
  set(seen "")
  foreach(m IN LISTS members)
    get_filename_component(bare "${m}" NAME_WLE)
    if(bare IN_LIST seen)
      message(FATAL_ERROR "pack-assets: archive \"${name}\": two files are named \"${bare}\" (${m} and another); asset names must be unique")
    endif()
    list(APPEND seen "${bare}")
  endforeach()

  set(signature "pack 1 ${tool_hash}\n")
  foreach(m IN LISTS members)
    file(SHA256 "${dir}/${m}" hash)
    string(APPEND signature "${m} ${hash}\n")
  endforeach()
  set(sig_file "${STAGE}/${name}.signature")
  if(EXISTS "${DST}/${name}" AND EXISTS "${sig_file}")
    file(READ "${sig_file}" old)
    if(old STREQUAL signature)
      return()
    endif()
  endif()

  string(REPLACE ";" "\n" member_lines "${members}")
  file(WRITE "${STAGE}/${name}.members" "${member_lines}\n")
  file(REMOVE "${sig_file}")
  # The tool writes beside the archive and renames: a reader never sees half an archive.
  execute_process(COMMAND "${ZIP_TOOL}" "${DST}/${name}" "${dir}" "${STAGE}/${name}.members" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pack-assets: packing archive \"${name}\" failed")
  endif()
  file(WRITE "${sig_file}" "${signature}")
endfunction()

file(MAKE_DIRECTORY "${DST}" "${STAGE}")
# A changed zip tool repacks everything.
file(SHA256 "${ZIP_TOOL}" tool_hash)

foreach(name IN LISTS archive_names)
  set(dir "${SRC}/${name}")
  if(GENERATED AND IS_DIRECTORY "${GENERATED}/${name}")
    # Both folders are staged into one, which the zip tool reads.
    set(dir "${STAGE}/${name}.merged")
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    if(IS_DIRECTORY "${SRC}/${name}")
      file(COPY "${SRC}/${name}/" DESTINATION "${dir}" PATTERN ".*" EXCLUDE)
    endif()
    # A generated file replaces the assets/ file of the same path, whatever
    # their time stamps (file(COPY) skips files of the same second).
    file(GLOB_RECURSE generated_files LIST_DIRECTORIES false RELATIVE "${GENERATED}/${name}" "${GENERATED}/${name}/*")
    foreach(f IN LISTS generated_files)
      if(f MATCHES "(^|/)[.]")
        continue()
      endif()
      get_filename_component(sub "${dir}/${f}" DIRECTORY)
      file(MAKE_DIRECTORY "${sub}")
      file(COPY_FILE "${GENERATED}/${name}/${f}" "${dir}/${f}")
    endforeach()
  endif()
  collect_members("${dir}" members)
  pack_archive("${name}" "${dir}" "${members}")
endforeach()

set(manifest_dir "${STAGE}/${main_name}.source")
file(MAKE_DIRECTORY "${manifest_dir}")
file(WRITE "${manifest_dir}/${MANIFEST_FILE}.new" "${manifest_text}")
file(COPY_FILE "${manifest_dir}/${MANIFEST_FILE}.new" "${manifest_dir}/${MANIFEST_FILE}" ONLY_IF_DIFFERENT)
file(REMOVE "${manifest_dir}/${MANIFEST_FILE}.new")
pack_archive("${main_name}" "${manifest_dir}" "${MANIFEST_FILE}")

# ---- plain copies ------------------------------------------------------------
set(expected ".stamp" "${main_name}" ${archive_names})
file(GLOB top RELATIVE "${SRC}" "${SRC}/*")
list(SORT top)
foreach(entry IN LISTS top)
  if(entry STREQUAL "archives.json" OR entry MATCHES "^[.]" OR entry IN_LIST archive_names OR entry STREQUAL main_name)
    continue()
  endif()
  list(APPEND expected "${entry}")
  file(REMOVE_RECURSE "${DST}/${entry}")
  if(IS_DIRECTORY "${SRC}/${entry}")
    file(COPY "${SRC}/${entry}" DESTINATION "${DST}" PATTERN ".*" EXCLUDE)
  else()
    file(COPY "${SRC}/${entry}" DESTINATION "${DST}")
  endif()
endforeach()

# Whatever an earlier run made that is no longer in assets/ goes.
file(GLOB existing RELATIVE "${DST}" "${DST}/*" "${DST}/.*")
foreach(entry IN LISTS existing)
  if(NOT entry IN_LIST expected)
    file(REMOVE_RECURSE "${DST}/${entry}")
  endif()
endforeach()
