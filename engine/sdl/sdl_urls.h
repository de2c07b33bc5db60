// Links opened through SDL's URL opener (the desktop's browser).
#pragma once

#include "engine/services/urls.h"

namespace eng {

class SdlUrls : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace eng
