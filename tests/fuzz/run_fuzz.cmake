# One bounded fuzzing run from the seeds alone, so each run starts alike. Run with -DFUZZER= -DSEEDS=
# -DDICT= -DWORK=; fails when the fuzzer finds a crash, a leak, a timeout or an out-of-memory input.
file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -seed=1 -max_total_time=25 -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1
          -artifact_prefix=${WORK}/ -dict=${DICT} ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${rc}); the input is in ${WORK} as crash-*, leak-*, timeout-* or oom-*")
endif()
