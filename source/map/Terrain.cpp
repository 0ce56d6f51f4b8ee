/*
 * Reads one terrain type from script, a key at a time, into the fields the map later asks for. The
 * category is looked up in the map while reading, and the list of objects goes through a small
 * reader of its own that writes straight into the terrain's vector.
 */
#include "map/Terrain.h"

#include "core/Log.h"
#include "map/Map.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// Reads the "objects" block: statements of a name and a number.
class CObjectListReader : public CPersistent
{
public:
	explicit CObjectListReader(std::vector<std::pair<std::string, float>>& objects) : m_Objects(objects) {}

	// The keyword is ignored because object names are free text; the key's own text is stored. A
	// block in place of a number is skipped.
	void ReadMember(CScriptReader& reader, int) override
	{
		float value = 0.0f;
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.SkipUnexpected();
		else if (reader.ReadFloat(value))
			m_Objects.emplace_back(reader.GetKey().text, value);
	}

private:
	std::vector<std::pair<std::string, float>>& m_Objects;
};
}

CTerrain::CTerrain(const CMap& map, const std::string& name, int index)
	: m_Map(map)
	, m_Index(index)
	, m_Name(name)
{
}

void CTerrain::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TYPE:
	{
		std::string category;
		reader.ReadString(category);
		// Looked up at once, so the map must already hold its categories.
		m_Category = m_Map.FindTerrainCategory(category);
		break;
	}
	case KEYWORD_COLOR:
	{
		std::vector<int> indices;
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadIntList(indices);
		else
			reader.ReportMalformed();
		for (int index : indices)
		{
			// Indices outside 0 to 255 are dropped silently; repeated ones are kept.
			if (index >= 0 && index <= 255)
				m_PaletteIndices.push_back(index);
		}
		break;
	}
	case KEYWORD_ALTITUDE:
		reader.ReadFloat(m_Altitude);
		break;
	case KEYWORD_HAS_TEXTURE:
		reader.ReadBool(m_HasTexture);
		break;
	case KEYWORD_TREE:
		reader.ReadString(m_Tree);
		break;
	case KEYWORD_PRIORITY:
		reader.ReadInt(m_Priority);
		break;
	case KEYWORD_TREE_DENSITY:
		reader.ReadInt(m_TreeDensity);
		break;
	case KEYWORD_OBJECTS:
	{
		CObjectListReader objects(m_Objects);
		reader.ReadObject(objects);
		break;
	}
	default:
		CLog("terrain", __LINE__, LOG_ERROR) << "Bad terrain '" << reader.GetKey().text << "' in " << reader.GetFileName()
											<< ", line " << reader.GetLine() << std::endl;
		reader.SkipValue();
		break;
	}
}
