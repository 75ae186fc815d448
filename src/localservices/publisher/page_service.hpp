#pragma once

#include "localservices/bundled_files.hpp"

namespace localservices {

/// A web site made of one folder of the bundle. A page's address leaves out its `.html`.
class PageService final : public Service {
public:
    explicit PageService(std::filesystem::path folder) : files_(std::move(folder)) {}

    Response Handle(const Request& request) override {
        if (request.method != "GET" || !request.path.starts_with('/')) return Response::NotFound();
        const std::string name = request.path.substr(1);
        return files_.Serve(name.find('.') == std::string::npos ? name + ".html" : name);
    }

    /// The legal pages open on the desktop.
    bool IsOpenPage(const Request& request) const override { return request.method == "GET"; }

private:
    BundledFiles files_;
};

}  // namespace localservices
