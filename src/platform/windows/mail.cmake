# Mail through Simple MAPI (mapi32.dll is loaded when a mail is sent, not linked); the
# vCards' character sets through MLang.
target_sources(klw_core PRIVATE
  src/platform/windows/mapi_post.cpp
  src/platform/windows/mail_addresses.cpp
  src/platform/windows/charset_mlang.cpp
)
target_link_libraries(klw_core PUBLIC ole32 oleaut32 uuid)
