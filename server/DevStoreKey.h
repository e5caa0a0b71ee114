#pragma once

// The public key of the development test store (the desktop program's stand-in store signs with its private key).
// It is the default of the server's store-key setting; a real deployment sets the store's own key.
inline constexpr const char* DEV_STORE_PUBLIC_KEY =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAvNSfTadsiMMJ2ub8P8wP\n"
    "kOTvhv/zB6Gp8KLmvjH/0zQnUga9VCpy7mOFKTeHOayLptOhHedtWauWAYJXSka8\n"
    "LCaLhKLzmPjpIKSC+Y7lejRSn+uYdOXXu2GO8SLb1+c6AIVY5b+CF81ioZEGXqFp\n"
    "0oOgfz0SAxebWwFC7WV1D4cmOnJf0gpG5Q4UJi08xsTrVTz+Ep75vvbTjh0FtCf4\n"
    "/dy+j0cO/ivUzrMaQw/09Gt7AWViP2tongk4mS2vOSJ4bcHq1xTQajnV5tBmigqB\n"
    "gAmztApkPeraF1rCdnvzD2ck26v77uZSu8ZS6C6lwJPCtpGxWQLHSHqNPKbXkye6\n"
    "eQIDAQAB\n"
    "-----END PUBLIC KEY-----\n";
