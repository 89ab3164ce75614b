# Copies the seed sessions into DESTINATION: TRANSCRIPTS/*.in, named after
# their transcript, and every file of CORPUS.
file(REMOVE_RECURSE ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB transcripts ${TRANSCRIPTS}/*.in)
foreach(session ${transcripts})
  get_filename_component(name ${session} NAME_WE)
  file(COPY_FILE ${session} ${DESTINATION}/transcript_${name})
endforeach()
file(GLOB handwritten ${CORPUS}/*)
foreach(session ${handwritten})
  get_filename_component(name ${session} NAME)
  file(COPY_FILE ${session} ${DESTINATION}/${name})
endforeach()
# One session longer than the console's 64 KiB input buffer, so that the
# fuzzer starts from inputs that refill it: a coordinate of 70000 digits.
string(REPEAT "7" 70000 digits)
file(WRITE ${DESTINATION}/longer_than_the_buffer "1\n1\n${digits}\n0 0 0\n5\n6\n")
list(LENGTH transcripts transcriptCount)
list(LENGTH handwritten handwrittenCount)
message(STATUS "seed corpus: ${transcriptCount} transcripts, ${handwrittenCount} hand-written")
