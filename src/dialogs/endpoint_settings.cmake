# Checks of the three addresses the information dialogs open. They end up
# in C++ string literals and in desktop "open" requests, so only plain https
# addresses and plain mail addresses (no spaces, quotes, "?" or "&") pass.
# Included by the desktop's dialogs and by the browser shell; whichever is
# read first sets the cache.

set(PLUMORA_WEB_PAGE_ADDRESS "https://plumora.example.org/" CACHE STRING
    "Web page of the program's maker (About box link and Advertisement \"WWW\" button)")
set(PLUMORA_ABOUT_MAIL_ADDRESS "author@plumora.example.org" CACHE STRING
    "Mail address behind the About box's e-mail link")
set(PLUMORA_ADVERT_MAIL_ADDRESS "software@plumora.example.org" CACHE STRING
    "Mail address behind the Advertisement dialog's \"e-mail\" button")

set(PLUMORA_WEB_ADDRESS_PATTERN
    "^https://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[^ \t\r\n\"'<>\\]*)?$")
set(PLUMORA_MAIL_ADDRESS_PATTERN
    "^[A-Za-z0-9._+-]+@[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?\\.[A-Za-z][A-Za-z]+$")

function(plumora_check_address variable pattern description)
  if(NOT "${${variable}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${variable} must be ${description}; got \"${${variable}}\"")
  endif()
endfunction()

function(plumora_check_endpoint_settings)
  plumora_check_address(PLUMORA_WEB_PAGE_ADDRESS "${PLUMORA_WEB_ADDRESS_PATTERN}"
    "an https:// address without spaces, quotes, backslashes or angle brackets")
  plumora_check_address(PLUMORA_ABOUT_MAIL_ADDRESS "${PLUMORA_MAIL_ADDRESS_PATTERN}"
    "a plain mail address such as name@example.org")
  plumora_check_address(PLUMORA_ADVERT_MAIL_ADDRESS "${PLUMORA_MAIL_ADDRESS_PATTERN}"
    "a plain mail address such as name@example.org")
  string(TOLOWER "${PLUMORA_ABOUT_MAIL_ADDRESS}" about_mail)
  string(TOLOWER "${PLUMORA_ADVERT_MAIL_ADDRESS}" advert_mail)
  if(about_mail STREQUAL advert_mail)
    message(FATAL_ERROR "PLUMORA_ADVERT_MAIL_ADDRESS must differ from PLUMORA_ABOUT_MAIL_ADDRESS; "
                        "both are \"${PLUMORA_ABOUT_MAIL_ADDRESS}\"")
  endif()
endfunction()
