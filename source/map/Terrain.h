// A terrain type of the terrain picture: the palette indices it paints, its category and how the map draws it.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <utility>
#include <vector>

class CMap;
class CTerrainCategory;

class CTerrain : public CPersistent
{
public:
	// The map finds the category that "type" names.
	CTerrain(const CMap& map, const std::string& name, int index);

	// "type", "color", "altitude", "has_texture", "tree", "priority", "tree_density" and "objects";
	// any other key logs "Bad terrain".
	void ReadMember(CScriptReader& reader, int keyword) override;

	int GetIndex() const { return m_Index; }
	const std::string& GetName() const { return m_Name; }
	const CTerrainCategory* GetCategory() const { return m_Category; }
	// The palette indices of the terrain picture this type paints, each from 0 to 255.
	const std::vector<int>& GetPaletteIndices() const { return m_PaletteIndices; }
	float GetAltitude() const { return m_Altitude; }
	bool HasTexture() const { return m_HasTexture; }
	const std::string& GetTree() const { return m_Tree; }
	int GetPriority() const { return m_Priority; }
	int GetTreeDensity() const { return m_TreeDensity; }
	const std::vector<std::pair<std::string, float>>& GetObjects() const { return m_Objects; }

private:
	const CMap& m_Map;
	int m_Index;
	const CTerrainCategory* m_Category = nullptr;
	std::string m_Name;
	std::vector<int> m_PaletteIndices;
	float m_Altitude = 0.0f;
	bool m_HasTexture = true;
	std::string m_Tree;
	int m_Priority = 0;
	int m_TreeDensity = -1;
	std::vector<std::pair<std::string, float>> m_Objects;
};
