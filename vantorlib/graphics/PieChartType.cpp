/*
 * Reads a size from the script and makes pie chart objects, each with that size as both radii.
 */
#include "graphics/PieChartType.h"

#include "graphics/PieChartObject.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CPieChartType::Make(CGraphics& graphics)
{
	return new CPieChartType(graphics);
}

void CPieChartType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_SIZE)
		reader.ReadInt(m_Size);
	else
		C2DGfxType::ReadMember(reader, keyword);
}

CRenderObject* CPieChartType::CreateInstance(uint32_t packedScreenSize)
{
	auto* pie = new CPieChartObject(packedScreenSize, m_Graphics, *this);
	// Multiplying by 65537 copies a 16-bit size into both halves: 40 becomes 0x00280028, x and y
	// radius 40.
	pie->SetSize(static_cast<uint32_t>(m_Size) * 65537u);
	return pie;
}
