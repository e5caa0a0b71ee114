#pragma once

// The test users of the development identity provider (the server's stand-in for Facebook's login): the name a
// desktop login asks for, the Facebook id the server binds accounts to, and the display name. Seed data that
// needs Facebook users (friends among them) refers to these ids.
struct DevFacebookUser {
    const char* user;
    const char* fbId;
    const char* name;
};

inline constexpr DevFacebookUser DEV_FACEBOOK_USERS[] = {
    {"dev_alice", "100000000000001", "Alice Dev"},
    {"dev_bob", "100000000000002", "Bob Dev"},
    {"dev_carol", "100000000000003", "Carol Dev"},
    {"dev_dave", "100000000000004", "Dave Dev"},
};
