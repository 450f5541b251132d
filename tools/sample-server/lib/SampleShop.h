#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace norvi {

// One account of the sample shop: its record (as "user/accounts.json" writes it), its balance, its cart (line id
// text → cart line), its delivery addresses, its orders as the order lists show them (newest first) and its
// affiliate earnings.
struct SampleShopAccount {
    nlohmann::json record = nlohmann::json::object();
    double money = 0;
    nlohmann::json cart = nlohmann::json::object();
    nlohmann::json addresses = nlohmann::json::array();
    nlohmann::json unpaid = nlohmann::json::array();
    nlohmann::json paid = nlohmann::json::array();
    // The affiliate earnings that can be withdrawn, the withdrawals asked for while the server runs (log rows,
    // newest first) and whether a withdrawal code was sent and not used yet (SampleWithdrawals.h).
    double fxMoney = 0;
    nlohmann::json withdrawals = nlohmann::json::array();
    bool withdrawalCodeSent = false;
    // The goods the member sells on commission (SampleAffiliate.h), in the order of the member's list: rows of
    // `id`, `ud_is_effect` (1 on sale, 0 taken off), `ud_type` (1 assigned by the system), the sales and
    // `share_url`; and the address of the background the member gave the shop ("" while it is the data's).
    nlohmann::json fxGoods = nlohmann::json::array();
    std::string fxMallBg;

    std::string id() const;
    // The default address, or the first; nothing when there is none.
    const nlohmann::json* defaultAddress() const;
};

// What an order costs and how it is paid: the totals of checkout as the order was placed.
struct SampleShopPayment {
    std::string account;
    std::string orderSn;
    long long paymentId = 0;  // 0: none chosen (the balance covers the order)
    double total = 0;         // goods, delivery and red packet
    double fromBalance = 0;   // paid from the account's balance when the order was placed
    double toPay() const { return total - fromBalance; }
    bool paid = false;
};

// The checkout's arithmetic for some cart lines and the choices a totals request carries.
struct SampleShopTotals {
    double goods = 0;
    double delivery = 0;
    double voucher = 0;
    double paidBefore = 0;  // what an order already placed has had paid
    double balance = 0;
    double total() const { return goods + delivery - voucher; }
    double toPay() const { return total() - paidBefore - balance; }
    nlohmann::json supplierFees = nlohmann::json::object();
    nlohmann::json feeinfo = nlohmann::json::array();
};

// The sample shop's state for the life of one server: the accounts (the sample member, the external account
// and those that registering creates, and the guests' shared cart under ""), their carts, addresses, orders
// and balances, and the payments of the orders. Built from the data folder ("user/accounts.json",
// "cart_index.json", "cart_index_guest.json", "uc_address_index.json", "uc_order_index.json",
// "uc_fxwithdraw_index.json" (the first member's earnings), "fx/goods.json" (the goods members may sell on
// commission, and the members' own lists of them) and "shop.json": suppliers, delivery ways and their fees,
// payment ways, red packets, balances). Requests come on the server's threads: every use holds `mutex`, but for
// `goods`, `affiliateGoods` and `fxCatalogue`, which never change after the shop is built.
class SampleShop {
public:
    explicit SampleShop(std::string dataDir);

    std::mutex mutex;
    const std::string dataDir;
    std::map<std::string, SampleShopAccount> accounts;  // by id; "" holds the guests' cart
    std::map<long long, SampleShopPayment> payments;    // by order id
    nlohmann::json config = nlohmann::json::object();   // "shop.json"
    // The goods members may sell on commission ("goods" of "fx/goods.json"): each with its `id`, the shop page's
    // `mall_type` (0 group-buy deals, 1 mall goods), the commission (`fx_salary`, `fx_salary_type`,
    // `fx_salary_money`) and `end_status` (0: its sale has ended); goods that no list holds carry their own name,
    // texts, picture and prices.
    nlohmann::json fxCatalogue = nlohmann::json::array();
    int orderPageSize = 3;

    // The account a request is signed in as: its `email` and `pwd` name the account and the password that the
    // sign-in answered. Nothing for a guest.
    SampleShopAccount* signedIn(const nlohmann::json& request);
    // By user name or e-mail; by mobile.
    SampleShopAccount* named(const std::string& key);
    SampleShopAccount* withMobile(const std::string& mobile);
    SampleShopAccount& guests() { return accounts[""]; }
    // A new member; nothing when the name or e-mail is taken (`why` says which).
    SampleShopAccount* registerMember(const std::string& name, const std::string& email, const std::string& password,
                                      std::string& why);

    // The goods tile of the lists with this id (deals, goods, points goods), else the affiliate catalogue's own
    // goods of that id, or nothing.
    std::optional<nlohmann::json> goods(const std::string& dealId) const;
    // Goods of the affiliate catalogue as members sell them: the catalogue's entry with the name, texts, picture
    // and prices of the goods (`goods`); nothing for goods the catalogue lacks.
    std::optional<nlohmann::json> affiliateGoods(const std::string& dealId) const;
    // The supplier whose goods these are ("1" for the shop's own).
    std::string supplierOf(long long dealId) const;
    std::string supplierName(const std::string& supplierId) const;
    // Puts `number` of the goods in the account's cart (more of a line already there); false for unknown goods.
    bool addToCart(SampleShopAccount& account, const std::string& dealId, int number = 1);
    // The totals of these cart lines (an array) under the request's `delivery_id`, `ecvsn` and
    // `all_account_money`: no delivery way chosen counts as the first.
    SampleShopTotals totals(const SampleShopAccount& account, const nlohmann::json& lines,
                            const nlohmann::json& request, double paidBefore = 0) const;
    // Places an order of the lines with those totals and the request's `payment`; a balance that covers it pays
    // it. Answers the order id.
    long long placeOrder(SampleShopAccount& account, const nlohmann::json& lines, const SampleShopTotals& totals,
                         long long paymentId);
    // The payment of an order went through (the payment's trade number: the order number, or the order number
    // after "wx"); moves it to the paid orders. False when no unpaid order has that number.
    bool markPaid(const std::string& trade);
    // An unpaid order of the account's lists, to be paid with those totals and the request's `payment`; a balance
    // that covers the rest pays it. False when the account has no such unpaid order.
    bool repriceOrder(SampleShopAccount& account, long long orderId, const SampleShopTotals& totals,
                      long long paymentId);
    nlohmann::json* unpaidOrder(SampleShopAccount& account, long long orderId);
    void markPaid(long long orderId);

    long long nextOrderId = 1001;
    long long nextLineId = 401;
    long long nextAddressId = 303;
    long long nextAccountId = 201;
    long long nextWithdrawalId = 1;  // past the ids of the withdrawal log's files
    long long nextUploadId = 1;      // names the pictures members send, each anew
};

// A request's value as text: texts as they are, integers in decimal, anything else empty.
std::string sampleText(const nlohmann::json& dict, const char* key);
// A number the dict holds under the key (a number or a numeric text), else 0.
double sampleNumber(const nlohmann::json& dict, const char* key);
// Whole cents, as the shop counts.
double sampleCents(double amount);
// "%.2f".
std::string sampleMoneyText(double amount);
// The local time of now in the strftime format ("%Y-%m-%d %H:%M"), as the shop writes its times.
std::string sampleLocalTime(const char* format);

}  // namespace norvi
