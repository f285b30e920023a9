# Runs the configure-time address checks on the PLUMORA_*_ADDRESS values
# given with -D, as a script: cmake -DPLUMORA_DIALOGS_SOURCE=... -D... -P this
include(${PLUMORA_DIALOGS_SOURCE}/endpoint_settings.cmake)
plumora_check_endpoint_settings()
message(STATUS "addresses accepted")
