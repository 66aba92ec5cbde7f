# Mail through Simple MAPI: mapi32.dll is loaded when a mail is sent, not linked.
target_sources(klw_core PRIVATE
  src/platform/windows/mapi_post.cpp
  src/platform/windows/mail_addresses.cpp
)
