/*
 * Turns the bytes of an asset file into a tree of named nodes with typed properties. LoadAssetFile
 * reads the file and logs failures; ParseAssetFile picks the text or binary parser by the leading
 * tag. Both parsers share the rule that a node hangs from the newest node one level up and a
 * property goes to the newest deepest node, so the order of records shapes the tree. The result is
 * built apart and joined to the caller's root after full success.
 */
#include "graphics/AssetFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "graphics/AssetNode.h"
#include "graphics/ModelFile.h"

namespace
{
constexpr int32_t MAX_ASSET_FILE = 256 * 1024 * 1024;
constexpr char ASSET_BINARY_TAG[4] = {'@', '@', 'b', '@'};

bool IsAssetBlank(char c)
{
	const auto byte = static_cast<unsigned char>(c);
	return byte <= 32 || byte >= 127;
}

// The node a node line of that depth goes under; null when some node on the way has no children.
CAssetNode* AssetParentAt(CAssetNode& root, size_t depth)
{
	// Depth 0 is the root itself; depth 2 is the newest child of the newest top node.
	CAssetNode* node = &root;
	for (size_t step = 0; step < depth; ++step)
	{
		if (node->GetChildren().empty())
			return nullptr;
		node = &node->GetChildren().back();
	}
	return node;
}

// The deepest of the newest nodes: where a property goes.
CAssetNode& AssetPropertyTarget(CAssetNode& root)
{
	CAssetNode* node = &root;
	while (!node->GetChildren().empty())
		node = &node->GetChildren().back();
	return *node;
}

// Every two-byte escape of the pattern replaced by its byte, left to right, going on after each replacement.
std::string ReplaceAssetEscape(const std::string& text, const char (&pattern)[3], char by)
{
	// Stepping over the second byte keeps it from starting another match: four backslashes become
	// two.
	std::string out;
	out.reserve(text.size());
	for (size_t at = 0; at < text.size(); ++at)
	{
		if (text[at] == pattern[0] && at + 1 < text.size() && text[at + 1] == pattern[1])
		{
			out += by;
			++at;
		}
		else
			out += text[at];
	}
	return out;
}

std::string UnescapeAssetString(const std::string& text)
{
	return ReplaceAssetEscape(ReplaceAssetEscape(ReplaceAssetEscape(text, "\\\"", '"'), "\\\n", '\n'), "\\\\", '\\');
}

// The text form over content [begin, end), which is followed by a NUL.
class CAssetTextParser
{
public:
	CAssetTextParser(const char* begin, const char* end, CAssetNode& root) : m_At(begin), m_End(end), m_Root(root) {}

	bool Parse(std::string& error)
	{
		for (;;)
		{
			SkipBlanks(m_At);
			if (m_At >= m_End)
				return true;
			const char* lineEnd = static_cast<const char*>(std::memchr(m_At, '\n', static_cast<size_t>(m_End - m_At)));
			if (lineEnd == nullptr)
				lineEnd = m_End;
			if (*m_At == '[')
				ParseNodeLine(lineEnd);
			else if (*m_At != '#' && !ParsePropertyLine(lineEnd, error))
				return false;
			m_At = lineEnd;
		}
	}

private:
	void SkipBlanks(const char*& at) const
	{
		while (at < m_End && IsAssetBlank(*at))
			++at;
	}

	void ParseNodeLine(const char* lineEnd)
	{
		const char* name = m_At;
		while (name < lineEnd && *name == '[')
			++name;
		// The name ends at the first ']'; a line without one adds no node.
		const char* close = std::find(name, lineEnd, ']');
		if (close == lineEnd)
			return;
		// One bracket means depth 0, so "[[mesh]" goes under the newest top node. A line too deep
		// for the tree adds nothing.
		if (CAssetNode* parent = AssetParentAt(m_Root, static_cast<size_t>(name - m_At) - 1))
			parent->AddChild(std::string(name, close));
	}

	bool ParsePropertyLine(const char* lineEnd, std::string& error)
	{
		const char* space = static_cast<const char*>(std::memchr(m_At, ' ', static_cast<size_t>(lineEnd - m_At)));
		if (space == nullptr || space + 1 >= m_End)
			return true;
		const std::string name(m_At, space);
		const char type = space[1];
		// Values running over several lines pass here as lines of their own: "2.5 3.5" has '3'
		// after its space, which is no type letter, so the line is skipped.
		if (type != 'f' && type != 'i' && type != 's')
			return true;
		const char* at = space + 2;
		SkipBlanks(at);
		char* after = nullptr;
		const long count = std::strtol(at, &after, 10);
		at = after;
		SkipBlanks(at);
		// A value takes at least one byte, so a count above the bytes left cannot be met; refusing
		// it here also bounds what ReadNumbers allocates.
		if (count < 0 || count > m_End - at)
		{
			error = "count " + std::to_string(count) + " of " + name + " beyond the file's end";
			return false;
		}
		CAssetNode& target = AssetPropertyTarget(m_Root);
		if (type == 's')
			target.AddProperty(CAssetProperty::MakeStrings(name, ReadStrings(at, static_cast<int32_t>(count))));
		else if (type == 'f')
			target.AddProperty(CAssetProperty::MakeFloats(name, static_cast<int32_t>(count), ReadNumbers<float>(at, count).data()));
		else
			target.AddProperty(CAssetProperty::MakeInts(name, static_cast<int32_t>(count), ReadNumbers<int32_t>(at, count).data()));
		return true;
	}

	template <typename T>
	std::vector<T> ReadNumbers(const char* at, long count) const
	{
		std::vector<T> values(static_cast<size_t>(count), T(0));
		for (T& value : values)
		{
			if (at >= m_End)
				break;
			char* after = nullptr;
			if constexpr (std::is_same_v<T, float>)
				value = static_cast<float>(std::strtod(at, &after));
			else
				value = static_cast<int32_t>(std::strtol(at, &after, 10));
			// When no number stands here, after equals at: the position stops moving, and this
			// value and the ones behind it stay 0.
			at = after;
			SkipBlanks(at);
		}
		return values;
	}

	std::vector<std::string> ReadStrings(const char* at, int32_t count) const
	{
		std::vector<std::string> texts;
		// Runs from quote to quote, so what stands between two strings is ignored; when the quotes
		// run out the list is shorter than the count.
		while (static_cast<int32_t>(texts.size()) < count)
		{
			const char* open = static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(m_End - at)));
			if (open == nullptr)
				break;
			const char* close = open + 1;
			while (close < m_End && (*close != '"' || close[-1] == '\\'))
				++close;
			if (close >= m_End)
				break;
			texts.push_back(UnescapeAssetString(std::string(open + 1, close)));
			at = close + 1;
		}
		return texts;
	}

	const char* m_At;
	const char* m_End;
	CAssetNode& m_Root;
};

// The binary form over content [begin, end).
class CAssetBinaryParser
{
public:
	CAssetBinaryParser(const char* begin, const char* end, CAssetNode& root) : m_Begin(begin), m_At(begin), m_End(end), m_Root(root) {}

	bool Parse(std::string& error)
	{
		while (m_At < m_End)
		{
			const bool good = *m_At == '[' ? ReadNode() : *m_At == '!' ? ReadProperty() : Fail("unknown record");
			if (!good)
			{
				// The offset counts from the file's start, hence the 4 tag bytes that are not in
				// the content.
				error = m_Error + " at byte " + std::to_string(4 + (m_At - m_Begin));
				return false;
			}
		}
		return true;
	}

private:
	bool Fail(const char* what)
	{
		m_Error = what;
		return false;
	}

	size_t Left() const { return static_cast<size_t>(m_End - m_At); }

	bool ReadNode()
	{
		size_t depth = 0;
		// Parse calls this on a '[', so depth is at least 1 and depth - 1 below cannot wrap.
		while (m_At + depth < m_End && m_At[depth] == '[')
			++depth;
		const char* name = m_At + depth;
		const char* nul = static_cast<const char*>(std::memchr(name, '\0', static_cast<size_t>(m_End - name)));
		if (nul == nullptr)
			return Fail("node name without end");
		if (CAssetNode* parent = AssetParentAt(m_Root, depth - 1))
			parent->AddChild(std::string(name, nul));
		// The bytes are consumed even when no parent exists, so that reading goes on with the next
		// record.
		m_At = nul + 1;
		return true;
	}

	bool ReadUint32(uint32_t& value)
	{
		if (Left() < 4)
			return Fail("truncated number");
		const auto* bytes = reinterpret_cast<const unsigned char*>(m_At);
		// Bytes 02 01 00 00 give 258. The top byte is widened first, since shifting it as an int
		// could reach the sign bit.
		value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
		m_At += 4;
		return true;
	}

	bool ReadProperty()
	{
		// A name of 3 bytes needs 6 in all: the mark, the length, the name and the type. The first
		// test keeps Left() - 2 from wrapping.
		if (Left() < 2 || Left() - 2 < static_cast<unsigned char>(m_At[1]) + 1u)
			return Fail("truncated property");
		const size_t nameLength = static_cast<unsigned char>(m_At[1]);
		const std::string name(m_At + 2, nameLength);
		const char type = m_At[2 + nameLength];
		const char* start = m_At;
		m_At += 3 + nameLength;
		uint32_t count = 0;
		if (!ReadUint32(count))
			return false;
		// Each value takes at least 4 bytes, a string through its length field, so 40 bytes left
		// allow a count of 10 at most. This bounds the allocation and means ReadNumbers cannot run
		// short.
		if (count > Left() / 4)
		{
			// Back to the record's start, so that the error names the property's first byte.
			m_At = start;
			return Fail("count beyond the file's end");
		}
		CAssetNode& target = AssetPropertyTarget(m_Root);
		if (type == 'f' || type == 'i')
			return ReadNumbers(target, name, type, count);
		if (type == 's')
			return ReadStrings(target, name, count);
		m_At = start;
		return Fail("unknown property type");
	}

	bool ReadNumbers(CAssetNode& target, const std::string& name, char type, uint32_t count)
	{
		std::vector<uint32_t> raw(count);
		for (uint32_t& value : raw)
			ReadUint32(value);
		if (type == 'i')
		{
			std::vector<int32_t> ints(raw.begin(), raw.end());
			target.AddProperty(CAssetProperty::MakeInts(name, static_cast<int32_t>(count), ints.data()));
			return true;
		}
		std::vector<float> floats(count);
		// The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0.
		std::transform(raw.begin(), raw.end(), floats.begin(), [](uint32_t bits) { return std::bit_cast<float>(bits); });
		target.AddProperty(CAssetProperty::MakeFloats(name, static_cast<int32_t>(count), floats.data()));
		return true;
	}

	bool ReadStrings(CAssetNode& target, const std::string& name, uint32_t count)
	{
		std::vector<std::string> texts;
		for (uint32_t index = 0; index < count; ++index)
		{
			uint32_t length = 0;
			if (!ReadUint32(length))
				return false;
			if (length > Left())
				return Fail("string beyond the file's end");
			// The text ends at its first NUL or, without one, at the full length; m_At moves by
			// the full length either way.
			const char* nul = static_cast<const char*>(std::memchr(m_At, '\0', length));
			texts.emplace_back(m_At, nul != nullptr ? nul : m_At + length);
			m_At += length;
		}
		target.AddProperty(CAssetProperty::MakeStrings(name, texts));
		return true;
	}

	const char* m_Begin;
	const char* m_At;
	const char* m_End;
	CAssetNode& m_Root;
	std::string m_Error;
};
}

bool ParseAssetFile(const char* bytes, size_t size, CAssetNode& root, std::string& error)
{
	if (size < sizeof(ASSET_BINARY_TAG))
		return true;
	// The text parser relies on a NUL after the content.
	const std::string content(bytes + sizeof(ASSET_BINARY_TAG), size - sizeof(ASSET_BINARY_TAG));
	const char* begin = content.c_str();
	const char* end = begin + content.size();
	// A separate tree keeps nodes read before an error out of the caller's root.
	CAssetNode parsed;
	const bool binary = std::memcmp(bytes, ASSET_BINARY_TAG, sizeof(ASSET_BINARY_TAG)) == 0;
	const bool good = binary ? CAssetBinaryParser(begin, end, parsed).Parse(error) : CAssetTextParser(begin, end, parsed).Parse(error);
	if (good)
		root.Append(std::move(parsed));
	return good;
}

bool LoadAssetFile(const std::string& fileName, CAssetNode& root)
{
	if (fileName.empty() || !CVirtualFileSystem::FileExists(fileName))
	{
		CLog("zelasset", __LINE__, LOG_VANTOR_ERROR) << "Asset cannot find file: " << fileName << std::endl;
		return false;
	}
	std::vector<char> bytes;
	std::string error;
	if (ReadModelFile(fileName, MAX_ASSET_FILE, bytes, error) && ParseAssetFile(bytes.data(), bytes.size(), root, error))
		return true;
	CLog("zelasset", __LINE__, LOG_VANTOR_ERROR) << "Bad asset file " << fileName << ": " << error << std::endl;
	return false;
}
