#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

#include <string>

// Store purchases: "verifyPurchase" checks a receipt and credits the pack's diamonds once per purchase token.
// With purchaseCheck "test" a well-formed receipt is accepted (no store key is available here); with
// "reject" every receipt is refused.
class PurchaseCommands {
public:
    using json = nlohmann::ordered_json;

    static void verifyPurchase(CommandContext& ctx, const json& request, json& result);

    struct Product {
        const char* id;
        int crystal;
        int priceCents;
    };
    // The catalogue entry of a product id, or null.
    static const Product* product(const std::string& productId);
};
