# Optimised builds get the hardening Debian builds its own packages with (dpkg-buildflags),
# so that the package's programs resist the same attacks as the distribution's. Not with
# the sanitizers, whose checks _FORTIFY_SOURCE would partly take over.
option(VOXTAL_HARDEN "Build with Debian's hardening flags" ON)
if(VOXTAL_HARDEN AND NOT VOXTAL_SANITIZE AND NOT VOXTAL_FUZZ)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                        -Wformat -Wformat-security
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
