/*
 * Reads and writes one frame's counts, lists and locators. The single values are matched first;
 * the remaining keys are taken only when a brace opens a block. A locator takes two keys, its name
 * being kept until the matrix arrives.
 */
#include "graphics/MeshAnimationFrame.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CMeshAnimationFrame::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_NOOFTRIANGLES, m_TriangleCount);
	writer.WriteInt(KEYWORD_NOOFVERTICES, m_VertexCount);
	writer.WriteInt(KEYWORD_STANCE, m_Stance);
	writer.WriteIntList(KEYWORD_INDICES, std::vector<int>(m_Indices.begin(), m_Indices.end()), true);
	writer.WriteFloatList(KEYWORD_VERTICES, m_Vertices, true);
}

void CMeshAnimationFrame::ReadMember(CScriptReader& reader, int keyword)
{
	const bool block = reader.GetValue().type == TOKEN_OPEN_BRACE;
	switch (keyword)
	{
	case KEYWORD_NOOFTRIANGLES:
		reader.ReadInt(m_TriangleCount);
		return;
	case KEYWORD_NOOFVERTICES:
		reader.ReadInt(m_VertexCount);
		return;
	case KEYWORD_STANCE:
		reader.ReadInt(m_Stance);
		return;
	case KEYWORD_LOCATORNAME:
		reader.ReadString(m_LocatorName);
		return;
	default:
		break;
	}
	if (!block)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	switch (keyword)
	{
	case KEYWORD_INDICES:
		reader.ReadUShortList(m_Indices);
		break;
	case KEYWORD_VERTICES:
		reader.ReadFloatList(m_Vertices);
		break;
	case KEYWORD_LOCATORMATRIX:
		ReadLocatorMatrix(reader);
		break;
	case KEYWORD_ZELA:
		// The nested block is read by this same object, so its keys replace or add to what the
		// frame already holds.
		Read(reader);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CMeshAnimationFrame::ReadLocatorMatrix(CScriptReader& reader)
{
	std::vector<float> numbers;
	reader.ReadFloatList(numbers);
	// Cuts a longer list and pads a shorter one to the 16 elements the loop reads; element 6, for
	// example, goes to row 1, column 2.
	numbers.resize(16, 0.0f);
	SMatrix matrix;
	for (int element = 0; element < 16; ++element)
		matrix.m[element / 4][element % 4] = numbers[static_cast<size_t>(element)];
	// Before any locatorname has been read the name is empty, and the matrix is stored under that.
	SetLocator(m_LocatorName, matrix);
}
