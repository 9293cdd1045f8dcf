// The unit tests' entry under node: GoogleTest with the tests node cannot run filtered out
// (SNIPER_NODE_TESTS_LEFT_OUT, from web/cmake/NodeTests.cmake), also when a --gtest_filter is given.
#include <gmock/gmock.h>

#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    std::string filter = testing::GTEST_FLAG(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    testing::GTEST_FLAG(filter) = filter + SNIPER_NODE_TESTS_LEFT_OUT;
    return RUN_ALL_TESTS();
}
