// The asset file reader: the text form's rules, the binary form, and files that lie about their sizes.

#include <gtest/gtest.h>

#include <string>

#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "GfxFolder.h"
#include "graphics/AssetFile.h"
#include "graphics/AssetNode.h"

namespace
{
// The bytes of a literal without its closing NUL.
template <size_t N>
std::string AssetBytes(const char (&text)[N])
{
	// N counts the closing NUL. Passing the length keeps the NULs inside binary samples, where a
	// conversion from a plain pointer would stop at the first one.
	return std::string(text, N - 1);
}

CAssetNode ParseAssetText(const std::string& bytes)
{
	CAssetNode root;
	std::string error;
	// A refused file is reported together with the parser's message, but the caller still gets the
	// root and goes on to compare it.
	EXPECT_TRUE(ParseAssetFile(bytes.data(), bytes.size(), root, error)) << error;
	return root;
}

// One line per node and property, children indented, values written out.
void DescribeAsset(const CAssetNode& node, const std::string& indent, std::string& out)
{
	// Properties come before children, whatever their order in the file, so the expected trees
	// must be written that way too.
	for (const CAssetProperty& property : node.GetProperties())
	{
		out += indent + property.GetName() + ":" + std::to_string(property.GetKind()) + ":" + std::to_string(property.GetCount());
		for (int32_t i = 0; i < property.GetCount(); ++i)
		{
			// The accessor that does not return null tells the value type. A property with count 0
			// never gets here, so its null values are not touched.
			if (property.GetFloats() != nullptr)
				out += " " + std::to_string(property.GetFloats()[i]);
			else if (property.GetInts() != nullptr)
				out += " " + std::to_string(property.GetInts()[i]);
			else
				out += std::string(" '") + property.GetText(i) + "'";
		}
		out += "\n";
	}
	for (const CAssetNode& child : node.GetChildren())
	{
		out += indent + "[" + child.GetName() + "]\n";
		DescribeAsset(child, indent + "  ", out);
	}
}

std::string DescribeAsset(const CAssetNode& root)
{
	std::string out;
	DescribeAsset(root, "", out);
	return out;
}
}

TEST(AssetFile, TextFormRules)
{
	// The first line is taken as the tag whatever it says, so without one "[mesh]" is swallowed
	// and count lands on the root. The number of brackets is the depth: "[[deep]" without a parent
	// opens no node. Missing floats become 0, while missing strings lower the count. In the trees
	// the number after a name is the kind: 2 for one integer, 3 for several, 4 for one string, 5
	// for several. Names are cut to 63 bytes for nodes and 15 for properties.
	struct
	{
		const char* what;
		std::string file;
		std::string tree;
	} cases[] = {
		{"count 7", "TAG\n[mesh]\ncount i 1 7\n", "[mesh]\n  count:2:1 7\n"},
		{"without its tag", "[mesh]\ncount i 1 7\n", "count:2:1 7\n"},
		{"two brackets first", "TAG\n[[deep]\nx i 1 1\n[top]\n", "x:2:1 1\n[top]\n"},
		{"three levels", "TAG\n[a]\n[[b]\n[[[c]\n[[d]\nv i 1 2\n", "[a]\n  [b]\n    [c]\n  [d]\n    v:2:1 2\n"},
		{"floats count 3", "TAG\n[m]\nv f 3 1.5 2.5\n", "[m]\n  v:1:3 1.500000 2.500000 0.000000\n"},
		{"floats count 0", "TAG\n[m]\nv f 0\n", "[m]\n  v:0:0\n"},
		{"values over lines", "TAG\n[m]\ntri i 4 1 2\n3 4\n", "[m]\n  tri:3:4 1 2 3 4\n"},
		{"quoted strings", "TAG\n[m]\nt s 2 \"a\\\"b\" \"c\"\n", "[m]\n  t:5:2 'a\"b' 'c'\n"},
		{"fewer strings", "TAG\n[m]\nt s 3 \"x\"\n", "[m]\n  t:4:1 'x'\n"},
		{"tab after the name", "TAG\n[m]\nv\tf 1 2\n", "[m]\n"},
		{"unknown type letter", "TAG\n[m]\nv q 1 2\n", "[m]\n"},
		{"comment and no bracket end", "TAG\n# [x]\n[open\n", ""},
		{"long names cut", "TAG\n[" + std::string(70, 'n') + "]\n" + std::string(20, 'p') + " i 1 3\n",
			"[" + std::string(63, 'n') + "]\n  " + std::string(15, 'p') + ":2:1 3\n"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(DescribeAsset(ParseAssetText(c.file)), c.tree) << c.what;
}

TEST(AssetFile, ValueAccessByKind)
{
	const CAssetNode root = ParseAssetText("TAG\n[mesh]\nn i 1 5\nf f 0\ns s 1 \"x\"\n");
	const CAssetNode* mesh = root.FindChild("mesh");
	ASSERT_NE(mesh, nullptr);
	// Names are matched with regard to case.
	EXPECT_EQ(root.FindChild("Mesh"), nullptr);
	ASSERT_NE(mesh->FindProperty("n")->GetInts(), nullptr);
	EXPECT_EQ(*mesh->FindProperty("n")->GetInts(), 5);
	EXPECT_EQ(mesh->FindProperty("n")->GetFloats(), nullptr);
	// A property without values gives null even through the accessor of its own type.
	EXPECT_EQ(mesh->FindProperty("f")->GetFloats(), nullptr);
	EXPECT_STREQ(mesh->FindProperty("s")->GetText(), "x");
	// An index past the last text gives null, not the last text again.
	EXPECT_EQ(mesh->FindProperty("s")->GetText(1), nullptr);
}

TEST(AssetFile, BinaryFormGivesTheTextFormsTree)
{
	// After the name come the type letter, a four-byte count with its lowest byte first and the
	// values, here 1 and 5, as in the text line "n i 1 5".
	const std::string binary = AssetBytes("@@b@[mesh\0!\1ni\1\0\0\0\5\0\0\0");
	EXPECT_EQ(DescribeAsset(ParseAssetText(binary)), DescribeAsset(ParseAssetText("TAG\n[mesh]\nn i 1 5\n")));
	// Each string carries its own length, which includes the NUL: 2 for "a" and 3 for "bc".
	const std::string strings = AssetBytes("@@b@[m\0!\1ss\2\0\0\0\2\0\0\0a\0\3\0\0\0bc\0");
	EXPECT_EQ(DescribeAsset(ParseAssetText(strings)), "[m]\n  s:5:2 'a' 'bc'\n");
}

TEST(AssetFile, LyingBinaryFilesAreRefused)
{
	// In order: a node name without its NUL, two integers announced but one present, a huge count,
	// a name length of 9 over one letter, a text length of 64 over three bytes, an unknown marker
	// and an unknown type letter. The text form merely drops a line with an unknown letter; here
	// the whole file is refused.
	const std::string cases[] = {
		AssetBytes("@@b@[mesh"),
		AssetBytes("@@b@[m\0!\1ni\2\0\0\0\5\0\0\0"),
		AssetBytes("@@b@[m\0!\1ni\xFF\xFF\xFF\xFF"),
		AssetBytes("@@b@[m\0!\x09n"),
		AssetBytes("@@b@[m\0!\1ss\1\0\0\0\x40\0\0\0ab\0"),
		AssetBytes("@@b@[m\0?"),
		AssetBytes("@@b@[m\0!\1nx\0\0\0\0"),
	};
	for (const std::string& bytes : cases)
	{
		CAssetNode root;
		// A child put there beforehand shows that a refused file neither clears the caller's root
		// nor adds to it.
		root.AddChild("kept");
		std::string error;
		EXPECT_FALSE(ParseAssetFile(bytes.data(), bytes.size(), root, error)) << bytes.size();
		EXPECT_FALSE(error.empty());
		EXPECT_EQ(DescribeAsset(root), "[kept]\n");
	}
}

TEST(AssetFile, TextCountBeyondTheFileIsRefused)
{
	CAssetNode root;
	std::string error;
	// Missing floats are normally filled with zeros, but this count is out of proportion to a file
	// of 25 bytes and must not lead to an allocation of that size.
	const std::string bytes = "TAG\n[m]\nv f 2000000000 1\n";
	EXPECT_FALSE(ParseAssetFile(bytes.data(), bytes.size(), root, error));
	EXPECT_TRUE(root.IsEmpty());
}

TEST(AssetFile, LoadLogsMissingAndBadFilesOnce)
{
	CGfxFolder folder;
	ASSERT_TRUE(folder.IsStarted());
	// Announces seven integers and holds none.
	folder.Write("gfx/models/bad.asset", AssetBytes("@@b@[m\0!\1ni\7\0\0\0"));
	folder.Write("gfx/models/good.asset", "TAG\n[m]\nv i 1 1\n");
	CCapturedLog log;
	CAssetNode root;
	EXPECT_FALSE(LoadAssetFile("gfx/models/none.asset", root));
	EXPECT_FALSE(LoadAssetFile("gfx/models/bad.asset", root));
	EXPECT_TRUE(LoadAssetFile("gfx/models/good.asset", root));
	const auto errors = log.On(LOG_VANTOR_ERROR);
	// Three loads give two lines: one for each failure and none for the good file. Fatal, because
	// both entries are read below.
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "Asset cannot find file: gfx/models/none.asset\n");
	EXPECT_NE(errors[1].find("gfx/models/bad.asset"), std::string::npos);
	EXPECT_EQ(DescribeAsset(root), "[m]\n  v:2:1 1\n");
}
