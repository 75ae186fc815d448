#pragma once

// What nearly every class needs. Each layer's prelude includes this one.
#include "base/content_names.hpp"
#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/log.hpp"
#include "base/singleton.hpp"
#include "base/subscription.hpp"
#include "base/time_span.hpp"
