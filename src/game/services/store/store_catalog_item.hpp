#pragma once

#include <functional>
#include <string>

namespace game {

/// Something that the store sells.
class StoreCatalogItem {
public:
    using Effect = std::function<void()>;

    StoreCatalogItem(int id, std::string key, Effect effect = {});
    virtual ~StoreCatalogItem() = default;

    /// The text of a price in coins.
    static std::string FormatPrice(float price);

    int GetId() const { return id_; }
    /// The platform store's name for the product.
    const std::string& GetKey() const { return key_; }

    /// A placeholder until the price is known.
    virtual std::string GetPriceText() const { return priceText_; }
    void SetPriceText(std::string text) { priceText_ = std::move(text); }
    /// In coins; 0 for what the platform's store sells.
    virtual float GetPrice() const { return price_; }
    /// Also sets the price text.
    void SetPrice(float price);

    /// Whether it can be bought again and again. Such items are never restored.
    virtual bool IsConsumable() const { return false; }
    /// How much currency a pack holds; 0 for anything else.
    virtual int GetAmount() const { return 0; }
    virtual bool CanBuy() const { return true; }

    /// Grants the item. For a permanent item that only sets values, since a restore repeats it.
    virtual void Apply();
    /// Lets go of the effect that it was built with, and of what that holds.
    void Release() { effect_ = {}; }

private:
    int id_;
    std::string key_;
    std::string priceText_;
    float price_ = 0;
    Effect effect_;
};

/// An amount of coins or of the secondary currency.
class CurrencyPackItem final : public StoreCatalogItem {
public:
    enum class Currency { Primary, Secondary };

    CurrencyPackItem(int id, std::string key, Currency currency, int amount)
        : StoreCatalogItem(id, std::move(key)), currency_(currency), amount_(amount) {}

    bool IsConsumable() const override { return true; }
    int GetAmount() const override { return amount_; }
    void SetAmount(int amount) { amount_ = amount; }
    void Apply() override;

private:
    Currency currency_;
    int amount_;
};

/// One more life in the running level, dearer each time. The level scene gives the life and keeps the count.
class OneLifeItem final : public StoreCatalogItem {
public:
    using StoreCatalogItem::StoreCatalogItem;

    int GetPurchaseCount() const { return purchaseCount_; }
    void SetPurchaseCount(int count) { purchaseCount_ = count; }
    float GetPrice() const override;
    std::string GetPriceText() const override { return FormatPrice(GetPrice()); }

private:
    int purchaseCount_ = 0;
};

/// The next tier: one more life at the start of every level.
class NextTierItem final : public StoreCatalogItem {
public:
    using StoreCatalogItem::StoreCatalogItem;

    float GetPrice() const override;
    std::string GetPriceText() const override { return FormatPrice(GetPrice()); }
    bool CanBuy() const override;
    void Apply() override;
};

}  // namespace game
