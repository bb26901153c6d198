# The container's tests check it against OpenSSL called directly, which the program itself
# only opens at run time.
if(TARGET test_tcrypto)
  target_link_libraries(test_tcrypto PRIVATE OpenSSL::Crypto)
endif()
