#pragma once

// The signing key of the development test store that the desktop program stands in for the platform's billing with.
// It signs test purchases only; the reference server trusts it by default (its store-key setting), a real server
// trusts the real store's key instead and refuses these purchases.
inline constexpr const char* DEV_STORE_SIGNING_KEY =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQC81J9Np2yIwwna\n"
    "5vw/zA+Q5O+G//MHoanwoua+Mf/TNCdSBr1UKnLuY4UpN4c5rIum06Ed521Zq5YB\n"
    "gldKRrwsJouEovOY+OkgpIL5juV6NFKf65h05de7YY7xItvX5zoAhVjlv4IXzWKh\n"
    "kQZeoWnSg6B/PRIDF5tbAULtZXUPhyY6cl/SCkblDhQmLTzGxOtVPP4Snvm+9tOO\n"
    "HQW0J/j93L6PRw7+K9TOsxpDD/T0a3sBZWI/a2ieCTiZLa85InhtwerXFNBqOdXm\n"
    "0GaKCoGACbO0CmQ96toXWsJ2e/MPZyTbq/vu5lK7xlLoLqXAk8K2kbFZAsdIeo08\n"
    "pteTJ7p5AgMBAAECggEAIGfg2uPDpYjLNSz010H+3d/cF2/vVjzxPCHItZVBEQ7f\n"
    "PJ15ems6hBzCKnukEkrBQKUK/mXMB1qCCMpEjrOq8Wy//sg0Q+lboMV60LcsPJek\n"
    "Ilu9MzqKlla8wDc6QUgmVRaNVghSnCEcLxwDWtQapA0AyzVA1RUFDU4fHTyPJVXB\n"
    "xy/FWHWc0yCwWCqmUAjKoOy+O2eY2s7ipyDQ/JyN/EwG4nrA9RzaIOf6fvxJd9p/\n"
    "90/cdcCzoATmgWVnE/+Z4feJyrSgyF/9urqrxJzaPm/H7K4jy2b6JJGf2+DnH46L\n"
    "dzYS3DTXSuaO4qd/yF6McHHX0aXjh4fcxN3CHo3KTQKBgQDgvRvw4pDteCcr+cWp\n"
    "zNlLyzMepcqmgCbNMpxderDpzddVlXdCRpXe52J67p3QSgs/2+egot501pt1MnTo\n"
    "fn/ZckD7cTwCC4E1pvbBDGYURuy0ZCIDw1B0LIzQhWM0RRdcZJ3rmV0RCW8qdTao\n"
    "mn/DRRwt1pzRk0aNFWnlLk2S7wKBgQDXGNUinEf+4rRXtW4BN86QdGgUXYPEEMWR\n"
    "FtfDZGGU3rdhCxLBIm7laCqCoNa9QZrYqUMgpmzrBat7GoSYiV0WQ2ASpml9nJeq\n"
    "LgqePwLMs5fPkg0xwn1RsUS0nErSIJAhMgeHk26Lvv/TlsOU50tEdOO+BLFGI0rN\n"
    "CW5c18zpFwKBgDdEqntp7IRJ2TBKY57nfsTR+wdddGHQADrUaHngs2M8OOmWMVb+\n"
    "Lts7gg+DYRIZM30H4oWxqA2JvX9r4i5O9bgPDgYICd7i32rHXcWJ/AyeiJWwTmEo\n"
    "hj+buSGKvCPdneod4GxRMf7/l/QUEVYTcLof49cuATDVDDOkAX/YDEHHAoGAf04P\n"
    "N0DPy6dZnV+gD9B7zTtYLlV6mxxiEhE2+kn7ByUZ27G2E+DRSa1xG4ceET027Gyh\n"
    "cj2N0Tu11lJHkBAcrASMY/1iChoYGXzOhAI/IfBZNVz3ui+mBCeqxkqKbfsf0sXN\n"
    "dwxnLQaKWyyr7QFHpuiXsesNELnql5exXfnLKVkCgYEAsF9w8Yq/Z50V+wmj8B7J\n"
    "HPI0cx8YEF063UhEqXmPmg1WeE5PG+z0Z5RUoiW68LkiizmimRMeHbjOtd/ZE0Z6\n"
    "zayJO5uL3Y+WqUDI7V7Po58+ZSn302cGcfGgiSEJ6wPzH7QAKmJrFR88ULrbPnVK\n"
    "CDeQTfeSx0qN33g52o9a/nI=\n"
    "-----END PRIVATE KEY-----\n";
