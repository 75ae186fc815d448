#pragma once

#include "localservices/bundled_files.hpp"

namespace localservices {

/// The store: a page for each product, under `store/` of the pages folder, named by its store id. The product
/// sheet shows `/sheet/<id>`, and the store's web page of a product is `/app/<name>/id<id>`. An unknown
/// product gets a page that says so, with status 404. Every other path is a page of the folder.
class StoreService final : public Service {
public:
    explicit StoreService(std::filesystem::path pagesFolder) : files_(std::move(pagesFolder)) {}

    Response Handle(const Request& request) override;
    /// A shared text links to the game's page, which opens on the desktop.
    bool IsOpenPage(const Request& request) const override { return request.method == "GET"; }

private:
    Response ServeProduct(std::string_view storeId);

    BundledFiles files_;
};

}  // namespace localservices
