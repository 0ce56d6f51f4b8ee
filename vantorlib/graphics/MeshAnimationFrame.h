// One frame of a vertex-animated model: the whole vertex list, the triangle indices and the locators objects attach to.
//
//   frame = {
//       noOfTriangles = 1
//       noOfVertices = 3
//       indices = { 0 1 2 }
//       vertices = { x y z unused nx ny nz u v ... }    # nine numbers a vertex
//       locatorname = "muzzle"
//       locatormatrix = { 16 numbers, row by row }      # stored under the last locatorname read
//   }
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "script/Persistent.h"

class CMeshAnimationFrame : public CPersistent
{
public:
	// Numbers a vertex takes in the vertex list.
	static constexpr int FLOATS_PER_VERTEX = 9;

	using LocatorMap = std::map<std::string, SMatrix>;

	// The triangle and vertex counts and the stance, then the index and vertex lists; locators are not written.
	void WriteMembers(CScriptWriter& writer) const override;
	// "zela" opens a block whose keys are read into this same frame.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
	void SetIndices(std::vector<uint16_t> indices) { m_Indices = std::move(indices); }
	const std::vector<float>& GetVertices() const { return m_Vertices; }
	void SetVertices(std::vector<float> vertices) { m_Vertices = std::move(vertices); }
	int GetTriangleCount() const { return m_TriangleCount; }
	void SetTriangleCount(int count) { m_TriangleCount = count; }
	int GetVertexCount() const { return m_VertexCount; }
	int GetStance() const { return m_Stance; }
	const LocatorMap& GetLocators() const { return m_Locators; }
	// Stores the matrix under the name, replacing one stored before.
	void SetLocator(const std::string& name, const SMatrix& matrix) { m_Locators[name] = matrix; }

private:
	// The first 16 numbers row by row; missing ones are 0.
	void ReadLocatorMatrix(CScriptReader& reader);

	std::string m_LocatorName;
	std::vector<uint16_t> m_Indices;
	int m_TriangleCount = 0;
	int m_VertexCount = 0;
	std::vector<float> m_Vertices;
	int m_Stance = 0;
	LocatorMap m_Locators;
};
