# The committed generated.ts, reader.en.json, preset_catalogue.ts,
# builtin_table_styles.ts and symbol_fonts.ts equal what dravo-tool
# ts-types prints now.

# What `dravo-tool ts-types OPTION` prints (no option: "") into WORK/NAME
# equals COMMITTED; otherwise the test fails with STALE.
function(expect_fresh option name committed stale)
  set(what "dravo-tool ts-types")
  set(args ts-types)
  if(option)
    string(APPEND what " ${option}")
    list(APPEND args ${option})
  endif()
  execute_process(COMMAND ${TOOL} ${args} OUTPUT_FILE ${WORK}/${name} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${committed} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${stale}")
  endif()
endfunction()

expect_fresh("" generated.ts ${GENERATED} "stale: run make ts-types")
expect_fresh(--reader-catalogue reader.en.json ${READER_TEXTS} "stale reader texts: run make ts-types")
expect_fresh(--preset-catalogue preset_catalogue.ts ${PRESET_CATALOGUE} "stale preset catalogue: run make ts-types")
expect_fresh(--table-styles builtin_table_styles.ts ${TABLE_STYLES} "stale built-in table styles: run make ts-types")
expect_fresh(--symbol-fonts symbol_fonts.ts ${SYMBOL_FONTS} "stale symbol font tables: run make ts-types")
