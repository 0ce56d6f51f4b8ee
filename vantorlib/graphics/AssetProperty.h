// One typed value of an asset file node: a float, integer or string, or an array of them, under a short name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum EAssetValueKind : uint32_t
{
	ASSET_FLOAT = 0,
	ASSET_FLOAT_ARRAY = 1,
	ASSET_INT = 2,
	ASSET_INT_ARRAY = 3,
	ASSET_STRING = 4,
	ASSET_STRING_ARRAY = 5,
};

class CAssetProperty
{
public:
	// Longer names are cut to this many characters.
	static constexpr size_t MAX_NAME = 15;

	// The single kinds for counts 0 and 1, the array kinds for more.
	static CAssetProperty MakeFloats(const std::string& name, int32_t count, const float* values);
	static CAssetProperty MakeInts(const std::string& name, int32_t count, const int32_t* values);
	static CAssetProperty MakeStrings(const std::string& name, const std::vector<std::string>& texts);

	const std::string& GetName() const { return m_Name; }
	EAssetValueKind GetKind() const { return m_Kind; }
	int32_t GetCount() const { return m_Count; }
	// The count values; null for count 0 and for a property of the other kinds.
	const float* GetFloats() const;
	const int32_t* GetInts() const;
	// The text at the index; null for a property without strings or an index past them.
	const char* GetText(int32_t index = 0) const;

private:
	CAssetProperty(const std::string& name, EAssetValueKind kind, int32_t count);

	std::string m_Name;
	EAssetValueKind m_Kind;
	int32_t m_Count;
	std::vector<float> m_Floats;
	std::vector<int32_t> m_Ints;
	std::vector<std::string> m_Texts;
};
