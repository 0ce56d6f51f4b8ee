/*
 * Turns stage times in seconds into whole tenths of a millisecond and prints them; BuildText reads
 * the histories alone, so a frame's times show only after Record.
 */
#include "application/RenderTimings.h"

#include <algorithm>
#include <numeric>

namespace
{
// 0.0125 seconds become 125, that is 12.5 ms; the cast in Record cuts off any fraction.
constexpr float TENTHS_OF_MILLISECONDS = 10000.0f;
const char* const DEBUG_DASHES = "--------------------------------------------------\n";
// Indexed by EStage, so the labels keep its order.
const char* const STAGE_LABELS[CRenderTimings::STAGE_COUNT] = {
	"  Other Time:                  ",
	"  GraphicalMapUpdate:  ",
	"  3D Render Time:               ",
	"  2D Render Time:               ",
};
}

void CRenderTimings::Record()
{
	for (int stage = 0; stage < STAGE_COUNT; ++stage)
	{
		std::array<int, HISTORY>& history = m_History[stage];
		// Copying from the back keeps the overlapping ranges from overwriting values not yet
		// moved.
		std::copy_backward(history.begin(), history.end() - 1, history.end());
		history[0] = static_cast<int>(m_Current[stage] * TENTHS_OF_MILLISECONDS);
	}
}

int CRenderTimings::GetAverageTenths(EStage stage) const
{
	const std::array<int, HISTORY>& history = m_History[stage];
	// Starting zeros count too: after two calls of Record, a first value of 290 gives 290 / 29 =
	// 10.
	return std::accumulate(history.begin() + 1, history.end(), 0) / (HISTORY - 1);
}

std::string CRenderTimings::BuildText(const SCounts& counts) const
{
	std::string text = "                    DEBUG INFO\n";
	text += DEBUG_DASHES;
	for (int stage = 0; stage < STAGE_COUNT; ++stage)
	{
		const auto which = static_cast<EStage>(stage);
		text += STAGE_LABELS[stage] + std::to_string(GetCurrentTenths(which)) + "   Average: " +
			std::to_string(GetAverageTenths(which)) + "\n";
	}
	text += "\n";
	text += "  Rendered Objects:    " + std::to_string(counts.rendered3D) + "\n";
	text += "  Rendered 2d Objects: " + std::to_string(counts.rendered2D) + "\n\n";
	text += "  GFX Objects: " + std::to_string(counts.gfxObjects) + "\n";
	text += "  GUI Objects: " + std::to_string(counts.guiObjects) + "\n";
	if (!counts.hoveredName.empty())
	{
		text += "  GUI Object under mouse: " + counts.hoveredName + "\n";
		text += "      scope: " + counts.hoveredScope + "\n";
	}
	text += DEBUG_DASHES;
	return text;
}
