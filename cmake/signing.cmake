# Authenticode signing of the Windows programs with osslsigncode, when the builder names a
# certificate and its private key (PEM files):
#
#   -DVELLAMIX_SIGN_CERT=cert.pem -DVELLAMIX_SIGN_KEY=key.pem [-DVELLAMIX_SIGN_TIMESTAMP_URL=URL]
#
# setup.exe is signed once linked (setup/), the programs it carries are signed in the package's
# staging folder before they are packed (resources/). Without a timestamp server the signature
# has no timestamp, so a build works offline. Without the two variables nothing is signed.

set(VELLAMIX_SIGN_CERT "" CACHE FILEPATH "PEM certificate that signs the Windows programs (empty: no signing)")
set(VELLAMIX_SIGN_KEY "" CACHE FILEPATH "PEM private key of VELLAMIX_SIGN_CERT")
set(VELLAMIX_SIGN_TIMESTAMP_URL "" CACHE STRING "Timestamp server for the signatures (empty: no timestamp)")

if(VELLAMIX_SIGN_CERT OR VELLAMIX_SIGN_KEY)
  if(NOT EXISTS "${VELLAMIX_SIGN_CERT}" OR NOT EXISTS "${VELLAMIX_SIGN_KEY}")
    message(FATAL_ERROR "Signing needs both VELLAMIX_SIGN_CERT and VELLAMIX_SIGN_KEY naming existing files "
                        "(given: '${VELLAMIX_SIGN_CERT}', '${VELLAMIX_SIGN_KEY}')")
  endif()
  find_program(VELLAMIX_OSSLSIGNCODE osslsigncode REQUIRED)
  set(VELLAMIX_SIGNING ON)
else()
  set(VELLAMIX_SIGNING OFF)
endif()

# Sets out_var to the commands (for add_custom_command) that sign file in place; to nothing when
# the build does not sign.
function(vellamix_sign_commands out_var file)
  set(commands "")
  if(VELLAMIX_SIGNING)
    set(timestamp "")
    if(VELLAMIX_SIGN_TIMESTAMP_URL)
      set(timestamp -t ${VELLAMIX_SIGN_TIMESTAMP_URL})
    endif()
    set(commands
      COMMAND ${CMAKE_COMMAND} -E rm -f ${file}.signed
      COMMAND ${VELLAMIX_OSSLSIGNCODE} sign -certs ${VELLAMIX_SIGN_CERT} -key ${VELLAMIX_SIGN_KEY} -h sha256
              -n Vellamix ${timestamp} -in ${file} -out ${file}.signed
      COMMAND ${CMAKE_COMMAND} -E rename ${file}.signed ${file})
  endif()
  set(${out_var} ${commands} PARENT_SCOPE)
endfunction()
