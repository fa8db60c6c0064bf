#pragma once
// The pier tests use the support tests' helpers.
#include "testsupport/SupportTestSupport.h"

namespace piertest = supporttest;
