// Fuzz target for asset files, text and binary: whatever counts and lengths a file claims, reading ends with a tree
// or a refusal, and never reads past the bytes given.

#include "graphics/AssetFile.h"
#include "graphics/AssetNode.h"

#include <cstdint>
#include <string>

namespace
{
// Every value of the tree read once, so that a property whose count lies about its values shows.
void VisitAssetTree(const CAssetNode& node, float& sum)
{
	for (const CAssetProperty& property : node.GetProperties())
		for (int32_t i = 0; i < property.GetCount(); ++i)
		{
			if (const float* floats = property.GetFloats())
				sum += floats[i];
			else if (const int32_t* ints = property.GetInts())
				sum += static_cast<float>(ints[i]);
			else if (property.GetText(i) == nullptr)
				__builtin_trap();
		}
	for (const CAssetNode& child : node.GetChildren())
		VisitAssetTree(child, sum);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CAssetNode root;
	std::string error;
	if (!ParseAssetFile(reinterpret_cast<const char*>(data), size, root, error))
	{
		if (!root.IsEmpty() || error.empty())
			__builtin_trap();
		return 0;
	}
	float sum = 0.0f;
	VisitAssetTree(root, sum);
	return 0;
}
