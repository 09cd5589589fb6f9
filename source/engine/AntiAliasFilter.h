#pragma once
// PLACEHOLDER: to be replaced by the real anti-alias filter.
namespace velmora
{
class AntiAliasFilter
{
public:
    void prepare (double) {}
    void reset() {}
};
} // namespace velmora
