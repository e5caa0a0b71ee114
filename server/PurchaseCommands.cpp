/*
 * Turns a signed store receipt into diamonds on the player's account, at most once per purchase
 * token. Control runs through a fixed order of gates: purchase mode, signature, receipt fields,
 * then the claim of the token in the purchases table. The balance is touched only after that claim
 * has inserted a new row. Each refusal or storage error leaves through CommandErrors, so the
 * purchase data appears in the result only when the whole chain succeeded.
 */
#include "server/PurchaseCommands.h"

#include "engine/base/Signature.h"
#include "server/Accounts.h"
#include "server/CommandErrors.h"
#include "server/FieldReader.h"
#include "server/StoreConnection.h"

#include <algorithm>

using json = nlohmann::ordered_json;

// Compares the id exactly, case included, so "diamond65" finds 65 diamonds at 499 while
// "Diamond65" finds nothing. The table is static, so the returned pointer stays valid after the
// call and the caller must not free it.
const PurchaseCommands::Product* PurchaseCommands::product(const std::string& productId) {
    static constexpr Product CATALOGUE[] = {
        {"diamond20", 20, 99},           {"diamond65", 65, 499},          {"diamond135", 135, 999},
        {"diamond300", 300, 2299},       {"diamond500", 500, 4399},       {"diamond850", 850, 5999},
        {"pad_extraItem1", 20, 99},      {"pad_extraItem2", 65, 499},     {"pad_extraItem3", 135, 999},
        {"pad_extraItem4", 300, 2299},   {"pad_extraItem5", 500, 4399},   {"pad_extraItem6", 850, 5999}};
    for (const Product& p : CATALOGUE) {
        if (productId == p.id) return &p;
    }
    return nullptr;
}

void PurchaseCommands::verifyPurchase(CommandContext& ctx, const json& request, json& result) {
    FieldReader in(request, result);
    std::string signature, signedData;
    in.text("Signature", 8192, signature);
    in.text("SignedData", 16384, signedData);
    if (!in.ok()) return;
    if (ctx.options.purchaseCheck == "reject")
        return CommandErrors::set(result, CommandErrors::REFUSED, "purchase rejected: no receipt verifier configured");
    // Only data the store signed counts: the signature covers the exact bytes of "SignedData".
    if (!engine::Signature::verifyBase64(ctx.options.storePublicKey, signedData, signature))
        return CommandErrors::set(result, CommandErrors::REFUSED, "purchase rejected: signature does not verify");
    // With exceptions switched off, text that is not JSON yields a discarded value. That value is
    // not an object, so both the product and the token stay empty and the receipt is refused below
    // instead of throwing.
    const json receipt = json::parse(signedData, nullptr, false);
    // The type is tested before get<std::string>(), which throws on a number or null. An id
    // missing from the catalogue ends as null, the same as an absent one.
    const Product* item = receipt.is_object() && receipt.contains("productId") && receipt["productId"].is_string()
                              ? product(receipt["productId"].get<std::string>())
                              : nullptr;
    const std::string token = receipt.is_object() && receipt.contains("purchaseToken") && receipt["purchaseToken"].is_string()
                                  ? receipt["purchaseToken"].get<std::string>()
                                  : std::string();
    if (signature.empty() || !item || token.empty() || token.size() > 1024)
        return CommandErrors::set(result, CommandErrors::REFUSED, "purchase rejected: malformed receipt");

    // Dereferences item, so it may be called only after the null check above. Its "crystal" is the
    // balance after the credit, not the size of the pack.
    auto answer = [&](std::int64_t crystal) {
        result["PurchaseData"] = {{"productId", item->id}, {"crystal", crystal}, {"price", item->priceCents}, {"token", token}};
    };
    // The token is claimed first, against the store's unique key: of batches delivering the same token at once
    // exactly one inserts it and credits the diamonds; the others find it taken.
    auto* ins = ctx.db.prepare(
        "INSERT INTO purchases (token, owner, product_id, crystal_added, crystal_total, price, created)"
        " VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6) ON CONFLICT (token) DO NOTHING");
    // crystal_total starts at 0 because the new balance is not known until the credit below has
    // run.
    if (!ins || !ins->bind(1, token).bind(2, ctx.userId).bind(3, std::string(item->id)).bind(4, std::int64_t(item->crystal))
                     .bind(5, std::int64_t(item->priceCents)).bind(6, ctx.now).run())
        return CommandErrors::set(result, CommandErrors::STORAGE, "purchase could not be stored");
    // A conflict on the token is no error for run(): it succeeds and changes no row. The count
    // therefore has to be read before another statement writes.
    if (ctx.db.changes() == 0) {
        auto* s = ctx.db.prepare("SELECT owner, crystal_total FROM purchases WHERE token=?1");
        if (!s || !s->bind(1, token).step()) return CommandErrors::set(result, CommandErrors::STORAGE, "purchase could not be read");
        const std::int64_t owner = s->columnInt(0), total = s->columnInt(1);
        s->reset();
        (void)total;
        // A token is credited once: a replay gets an error and no purchase data, so nothing is credited again.
        if (owner != ctx.userId) return CommandErrors::set(result, CommandErrors::REFUSED, "purchase belongs to another player");
        return CommandErrors::set(result, CommandErrors::REFUSED, "purchase already credited");
    }
    std::int64_t total = 0;
    auto* upd = ctx.db.prepare("UPDATE purchases SET crystal_total=?1 WHERE token=?2");
    // The order of the operands matters: credit() fills total first, and only then is it bound
    // into the purchase row.
    if (!Accounts::credit(ctx.db, ctx.userId, Accounts::Balance::Crystal, item->crystal, total) || !upd ||
        !upd->bind(1, total).bind(2, token).run())
        return CommandErrors::set(result, CommandErrors::STORAGE, "purchase could not be stored");
    answer(total);
}
