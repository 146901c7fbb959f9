#include <gtest/gtest.h>

#include "schema/model/schema.h"

TEST(Placeholder, Builds) { SUCCEED(); }
