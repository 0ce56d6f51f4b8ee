// The layout check of the drawn interface: after a frame, every text drawn in a box is measured with its real font,
// in the lines that font draws it in, and named (window, element, text) when it is wider than its box, broken where it
// has no blank, taller than a box of fixed height, off the screen, over another text of the same window or covered by
// a control's picture drawn after it, touching the rim of its window's frame or the edge of its button's face, closer
// than a few pixels to another text on its line, or (over the map) of a window without a frame and standing on no
// picture of its window; a window that lies partly off the
// screen is named too, and so is a scroll bar that sticks out of its window's frame or lies under a control drawn after
// it, a control's picture that reaches into the rim of its window's frame, and a control's picture drawn over part of
// another control's (of its own window, or, for a window without a frame such as a mark, of a window under it that no
// frame drawn between them hides); a tooltip drawn under another window's picture or text or over the top bar's
// figures is named too, and so are a text that runs partly over a control of its window or under its scroll bar, a
// window's control or text drawn through the window over it, a notice of the game over the other, the message log or
// the chat, and a window over or under the bars along the top or the alert icons.
#pragma once

#include "graphics/2DGfxObject.h"
#include "graphics/CorneredTileSpriteType.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/SystemFont.h"
#include "graphics/TextRenderObject.h"
#include "graphics/TextSpriteObject.h"
#include "graphics/TextWrap.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/InstantTextBoxType.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"
#include "gui/WindowType.h"
#include "gui/WindowRoot.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

// A screen size the layout checks open their windows at.
struct SLayoutScreen
{
	int width;
	int height;
};

// The smallest screen a player plays on and the common wide one.
inline constexpr SLayoutScreen LAYOUT_SCREENS[] = {{1024, 768}, {1920, 1080}};

// "1024x768": a parameterised check's name for its screen.
template <class TInfo>
std::string LayoutScreenName(const TInfo& info)
{
	return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
#include <vector>

class CLayoutCheck
{
public:
	// The window type of the main-loop states' tooltip.
	static constexpr const char* TOOLTIP_WINDOW = "ToolTip";
	// The window type of the in-game top bar, whose figures stay in sight.
	static constexpr const char* TOP_BAR_WINDOW = "topbar";
	// The notices the game shows by itself over the map, and the windows they leave in sight: each other, the
	// message log and the multiplayer chat, which stay open beside the map while the game runs.
	static constexpr const char* NOTICE_WINDOWS[] = {"ingame_notice", "pause_display"};
	static constexpr const char* NOTICE_CLEAR_WINDOWS[] = {"ingame_notice", "pause_display", "messagelog_window", "chat_window"};
	// The bars along the top of the game's screen and the icons of the alerts and of the waiting requests under them,
	// which every other window leaves in sight.
	static constexpr const char* BAR_WINDOWS[] = {"menubar", "topbar", "alerticon_window", "diplomessageicon_entry_window"};

	// A rectangle in screen pixels, right and bottom exclusive.
	struct SBox
	{
		int left = 0;
		int top = 0;
		int right = 0;
		int bottom = 0;
	};

	// One text as drawn: where its box is and where its letters stand.
	struct SDrawnText
	{
		std::string window;
		std::string element;
		std::string text;
		SBox box;
		SBox ink;
		bool fixedHeight = false;
		// A text drawn on its own picture (a button's face).
		bool onOwnPicture = false;
		// A button's face, one frame of its picture; empty for any other text.
		SBox face;
		// A line the font's wrap breaks where the text has no blank: inside a word, or after a last word that
		// reaches past the wrap width.
		bool brokenWord = false;
		// What the font wrapped when it wrapped lines the text does not break itself: the text as fitted, the
		// sprite's box width and margin.
		CFont* wrapFont = nullptr;
		std::string wrapped;
		int wrapWidth = 0;
		int wrapBorder = 0;
		const CRenderObject* group = nullptr;
		// Its place in the drawing order.
		size_t order = 0;
		// The windows around it, innermost first: the first with a frame holds it inside its rim.
		std::vector<const CFixedWindow*> windows;
	};

	// A picture drawn in a window: what covers a text drawn before it.
	struct SDrawnPicture
	{
		std::string element;
		SBox box;
		const CRenderObject* group = nullptr;
		size_t order = 0;
		// The scroll bar it is a part of, and the innermost window that holds it.
		const CScrollbar* scrollbar = nullptr;
		const CFixedWindow* window = nullptr;
		// The windows around it, innermost first; the outermost names it.
		std::vector<const CFixedWindow*> windows;
	};

	// A window's frame: its background's box and the rim of the frame's picture inside it.
	struct SFrame
	{
		SBox box;
		int rimX = 0;
		int rimY = 0;
		size_t order = 0;
		// The frame of a window that no other window holds.
		bool outermost = true;
	};

	// Over the map (the in-game screen), a text of a frameless window that stands on no picture of it is named too.
	CLayoutCheck(CGraphics& graphics, CGuiManager& manager, bool overTheMap = false)
		: m_Graphics(graphics), m_Manager(manager), m_OverTheMap(overTheMap)
	{
	}

	// The faults of the frame drawn last, one line each; empty when everything fits.
	std::vector<std::string> Check()
	{
		Collect();
		std::vector<std::string> faults;
		const int screenWidth = m_Graphics.GetScreenWidth();
		const int screenHeight = m_Graphics.GetScreenHeight();
		for (const SDrawnText& text : m_Texts)
		{
			const int innerWidth = text.box.right - text.box.left;
			const int inkWidth = text.ink.right - text.ink.left;
			if (inkWidth > innerWidth)
				faults.push_back(Name(text) + " is " + std::to_string(inkWidth) + " pixels wide in a box of " + std::to_string(innerWidth));
			if (text.brokenWord)
				faults.push_back(
					Name(text) + " is broken where it has no blank by the wrap of a box of " + std::to_string(innerWidth) + Needs(text));
			if (text.fixedHeight && text.ink.bottom > text.box.bottom)
				faults.push_back(Name(text) + " is " + std::to_string(text.ink.bottom - text.ink.top) + " pixels high in a box of " +
					std::to_string(text.box.bottom - text.box.top) + Needs(text));
			if (text.ink.left < 0 || text.ink.top < 0 || text.ink.right > screenWidth || text.ink.bottom > screenHeight)
				faults.push_back(Name(text) + " stands off the screen at " + Describe(text.ink));
		}
		for (size_t first = 0; first < m_Texts.size(); ++first)
			for (size_t second = first + 1; second < m_Texts.size(); ++second)
			{
				const SDrawnText& a = m_Texts[first];
				const SDrawnText& b = m_Texts[second];
				if (a.group != b.group)
					continue;
				if (Overlap(a.ink, b.ink))
					faults.push_back(Name(a) + " overlaps " + b.element + " \"" + b.text + "\" at " + Describe(a.ink) + " and " + Describe(b.ink));
				else if (const int gap = LineGap(a.ink, b.ink); gap >= 0 && gap < MIN_TEXT_GAP)
					faults.push_back(Name(a) + " stands " + std::to_string(gap) + " pixels from " + b.element + " \"" + b.text + "\" at " +
						Describe(a.ink) + " and " + Describe(b.ink));
			}
		for (const SDrawnText& text : m_Texts)
			for (const SDrawnPicture& picture : m_Pictures)
				if (picture.group == text.group && picture.order > text.order && Overlap(text.ink, picture.box))
					faults.push_back(Name(text) + " is covered by " + picture.element + " at " + Describe(picture.box));
		CheckTooltip(faults);
		CheckShowingThrough(faults);
		CheckNotices(faults);
		CheckBars(faults);
		for (const SDrawnText& text : m_Texts)
			if (const SFrame* frame = FrameAround(text.windows); frame != nullptr && !Inside(text.ink, Rim(*frame)))
				faults.push_back(Name(text) + " touches the rim of its frame at " + Describe(text.ink));
		for (const SDrawnText& text : m_Texts)
			if (text.face.right > text.face.left &&
				(text.ink.left < text.face.left + BUTTON_RIM || text.ink.right > text.face.right - BUTTON_RIM))
				faults.push_back(Name(text) + " touches the edge of its button at " + Describe(text.face));
		for (const SDrawnText& text : m_Texts)
			if (m_OverTheMap && FrameAround(text.windows) == nullptr && !StandsOnAPicture(text))
				faults.push_back(Name(text) + " stands loose over the map at " + Describe(text.ink));
		CheckTextsOverControls(faults);
		CheckPictures(faults);
		CheckScrollbars(faults);
		for (const CFixedWindow* window : m_Windows)
		{
			const SPoint position = window->GetPosition();
			const SPoint size = window->GetSize();
			if (position.x < 0 || position.y < 0 || position.x + size.x > screenWidth || position.y + size.y > screenHeight)
				faults.push_back("window " + window->GetTypeName() + " lies partly off the screen at " +
					Describe(SBox{position.x, position.y, position.x + size.x, position.y + size.y}));
		}
		return faults;
	}

	const std::vector<SDrawnText>& GetTexts() const { return m_Texts; }

	static std::string Describe(const SBox& box)
	{
		std::ostringstream out;
		out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
		return out.str();
	}

private:
	// A text stands on a control's picture of its window whole (a label on its plate) or beside it: a text that runs
	// partly over a control drawn before it (a bar, an icon, a button) or over a part of a scroll bar is named.
	void CheckTextsOverControls(std::vector<std::string>& faults) const
	{
		for (const SDrawnText& text : m_Texts)
		{
			// The letters, without the room the line's box keeps around them.
			const SBox letters{text.ink.left + LINE_ROOM, text.ink.top + LINE_ROOM, text.ink.right - LINE_ROOM, text.ink.bottom - LINE_ROOM};
			std::vector<const CScrollbar*> named;
			for (const SDrawnPicture& picture : m_Pictures)
			{
				if (picture.group != text.group || !Overlap(letters, picture.box) ||
					(picture.scrollbar == nullptr && (picture.order > text.order || Inside(letters, picture.box))))
					continue;
				if (picture.scrollbar == nullptr)
					faults.push_back(Name(text) + " runs over " + picture.element + " at " + Describe(text.ink) + " and " + Describe(picture.box));
				else if (std::find(named.begin(), named.end(), picture.scrollbar) == named.end())
				{
					named.push_back(picture.scrollbar);
					faults.push_back(Name(text) + " runs under a scroll bar at " + Describe(text.ink) + " and " + Describe(picture.box));
				}
			}
		}
	}

	// A window drawn over another hides it: no control or text of a window whose frame lies under that window's frame
	// is drawn after it over it, and where it hides most of that window, none of its controls is half hidden, showing
	// around the window's edge.
	void CheckShowingThrough(std::vector<std::string>& faults) const
	{
		for (const auto& entry : m_Frames)
		{
			const CFixedWindow* window = entry.first;
			const auto& frame = entry.second;
			if (!frame.outermost)
				continue;
			const CRenderObject* group = &window->GetRoot();
			const auto under = [&](const std::vector<const CFixedWindow*>& windows, const CRenderObject* owner) {
				if (owner == group || windows.empty() || std::find(windows.begin(), windows.end(), window) != windows.end())
					return false;
				const auto own = m_Frames.find(windows.back());
				return own != m_Frames.end() && own->second.order < frame.order;
			};
			for (const SDrawnPicture& picture : m_Pictures)
			{
				if (!Overlap(picture.box, frame.box) || !under(picture.windows, picture.group))
					continue;
				if (picture.order > frame.order)
					faults.push_back(PictureName(picture) + " shows through window " + window->GetTypeName() + " at " + Describe(picture.box));
				else if (!Inside(picture.box, frame.box) && MostlyHides(frame.box, m_Frames.at(picture.windows.back()).box))
					faults.push_back(PictureName(picture) + " shows around window " + window->GetTypeName() + " at " + Describe(picture.box) +
						" and " + Describe(frame.box));
			}
			for (const SDrawnText& text : m_Texts)
				if (text.order > frame.order && Overlap(text.ink, frame.box) && under(text.windows, text.group))
					faults.push_back(Name(text) + " shows through window " + window->GetTypeName() + " at " + Describe(text.ink));
		}
	}

	// Whether the upper box covers at least half of the lower one: a window laid so far over another hides it, and a
	// control of the lower one left half in sight around its edge looks like one of its own.
	static bool MostlyHides(const SBox& upper, const SBox& lower)
	{
		const long width = std::max(0, std::min(upper.right, lower.right) - std::max(upper.left, lower.left));
		const long height = std::max(0, std::min(upper.bottom, lower.bottom) - std::max(upper.top, lower.top));
		const long area = static_cast<long>(lower.right - lower.left) * (lower.bottom - lower.top);
		return 2 * width * height >= area;
	}

	// A notice lies over neither the other notice nor the message log.
	void CheckNotices(std::vector<std::string>& faults) const
	{
		const auto named = [](const CFixedWindow* window, const auto& names) {
			return std::find(std::begin(names), std::end(names), window->GetTypeName()) != std::end(names);
		};
		for (const auto& [notice, box] : m_Frames)
		{
			if (!box.outermost || !named(notice, NOTICE_WINDOWS))
				continue;
			for (const auto& [window, frame] : m_Frames)
				if (window != notice && frame.outermost && named(window, NOTICE_CLEAR_WINDOWS) && Overlap(box.box, frame.box))
					faults.push_back("window " + notice->GetTypeName() + " lies over window " + window->GetTypeName() + " at " +
						Describe(box.box) + " and " + Describe(frame.box));
		}
	}

	// No window with a frame lies over or under a bar or an alert icon (the tooltip answers for itself below).
	void CheckBars(std::vector<std::string>& faults) const
	{
		// By the window's type: the icons go by the name of their scope.
		const auto isBar = [](const CFixedWindow& window) {
			return std::find(std::begin(BAR_WINDOWS), std::end(BAR_WINDOWS), window.GetWindowType().GetName()) != std::end(BAR_WINDOWS);
		};
		std::vector<std::pair<const CFixedWindow*, SBox>> bars;
		for (const CGuiObject* object : m_Manager.GetObjects())
			if (const auto* window = dynamic_cast<const CFixedWindow*>(object);
				window != nullptr && window->IsVisible() && !window->IsReleasePending() && isBar(*window))
				bars.emplace_back(window, ScreenBox(*window));
		for (const auto& entry : m_Frames)
		{
			const CFixedWindow* window = entry.first;
			const auto& frame = entry.second;
			if (!frame.outermost || isBar(*window) || window->GetTypeName() == TOOLTIP_WINDOW)
				continue;
			const auto met = std::find_if(bars.begin(), bars.end(),
				[&](const auto& bar) { return !bar.first->Contains(window) && Overlap(frame.box, bar.second); });
			if (met != bars.end())
				faults.push_back("window " + window->GetTypeName() + " lies under the bars: it meets " + met->first->GetTypeName() + " at " +
					Describe(frame.box) + " and " + Describe(met->second));
		}
	}

	// The window's box on the screen: a window held by others stands where theirs put it (the request icons in their
	// bar).
	SBox ScreenBox(const CFixedWindow& window) const
	{
		SBox box = WindowBox(window);
		for (const CGuiObject* object : m_Manager.GetObjects())
			if (const auto* holder = dynamic_cast<const CFixedWindow*>(object); holder != nullptr && holder != &window && holder->Contains(&window))
			{
				const SPoint corner = holder->GetPosition();
				box = SBox{box.left + corner.x, box.top + corner.y, box.right + corner.x, box.bottom + corner.y};
			}
		return box;
	}

	static SBox WindowBox(const CFixedWindow& window)
	{
		const SPoint position = window.GetPosition();
		const SPoint size = window.GetSize();
		return SBox{position.x, position.y, position.x + size.x, position.y + size.y};
	}

	// The tooltip stands over every window: no other window's picture or text is drawn over its text. It leaves the
	// top bar's status (the date, the treasury and the other figures) in sight.
	void CheckTooltip(std::vector<std::string>& faults) const
	{
		for (const SDrawnText& tip : m_Texts)
		{
			if (tip.window != TOOLTIP_WINDOW)
				continue;
			const auto frame = std::find_if(m_Frames.begin(), m_Frames.end(), [&tip](const auto& entry) { return &entry.first->GetRoot() == tip.group; });
			const SBox covered = frame != m_Frames.end() ? frame->second.box : tip.ink;
			for (const SDrawnText& text : m_Texts)
				if (text.window == TOP_BAR_WINDOW && Overlap(covered, text.ink))
					faults.push_back(Name(tip) + " covers the top bar's " + text.element + " \"" + text.text + "\" at " + Describe(text.ink));
			for (const SDrawnPicture& picture : m_Pictures)
				if (picture.group != tip.group && picture.order > tip.order && Overlap(tip.ink, picture.box))
					faults.push_back(Name(tip) + " is drawn under " + PictureName(picture) + " at " + Describe(picture.box));
			for (const SDrawnText& text : m_Texts)
				if (text.group != tip.group && text.order > tip.order && Overlap(tip.ink, text.ink))
					faults.push_back(Name(tip) + " is drawn under " + Name(text) + " at " + Describe(text.ink));
		}
	}

	// A control's picture lies inside the rim of its window's frame, and no control's picture drawn after it covers a
	// part of it: of its own window, or of a frameless window over it, unless a frame drawn between them hides it whole.
	// A picture that holds another whole (a plate under its label's icon) is laid under it by design.
	void CheckPictures(std::vector<std::string>& faults) const
	{
		for (const SDrawnPicture& picture : m_Pictures)
			if (const SFrame* frame = FrameAround(picture.windows);
				picture.scrollbar == nullptr && frame != nullptr && !Inside(picture.box, Rim(*frame)))
				faults.push_back(PictureName(picture) + " reaches into the rim of its frame at " + Describe(picture.box));
		for (const SDrawnPicture& under : m_Pictures)
			for (const SDrawnPicture& over : m_Pictures)
			{
				if (over.order <= under.order || under.scrollbar != nullptr || over.scrollbar != nullptr || !Overlap(under.box, over.box) ||
					Inside(under.box, over.box) || Inside(over.box, under.box) || IsHidden(under, over.order) || IsOtherWindow(under, over))
					continue;
				faults.push_back(PictureName(over) + " covers part of " + PictureName(under) + " at " + Describe(under.box) + " and " +
					Describe(over.box));
			}
	}

	// Texts side by side on one line keep this many pixels between their letters, so two figures read as two.
	static constexpr int MIN_TEXT_GAP = 3;
	// The room a line's box keeps around its letters on each side.
	static constexpr int LINE_ROOM = 2;
	// A button's letters stay off the outermost pixels of its face, where its edge is drawn.
	static constexpr int BUTTON_RIM = 3;

	// The pixels between two texts that share a line, -1 for texts on different lines.
	static int LineGap(const SBox& a, const SBox& b)
	{
		const int height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
		if (height <= 1)
			return -1;
		return std::max(a.left, b.left) - std::min(a.right, b.right);
	}

	// A text of a window without a frame lies on a control's picture of its window drawn before it (a plate, a bar, a
	// button), or whole inside another window's frame drawn before it (a row laid over a list): a text on nothing
	// stands loose over the map.
	bool StandsOnAPicture(const SDrawnText& text) const
	{
		return std::any_of(m_Pictures.begin(), m_Pictures.end(), [&text](const SDrawnPicture& picture) {
			return picture.group == text.group && picture.order < text.order && Overlap(text.ink, picture.box);
		}) || text.onOwnPicture || std::any_of(m_Frames.begin(), m_Frames.end(), [&text](const auto& entry) {
			return entry.second.order < text.order && Inside(text.ink, entry.second.box);
		});
	}

	// Windows with frames of their own stack over each other as the player opens them; a mark without a frame that
	// stands over another window's control is laid there by design, and belongs inside it.
	bool IsOtherWindow(const SDrawnPicture& under, const SDrawnPicture& over) const
	{
		return under.group != over.group && !over.windows.empty() && m_Frames.contains(over.windows.back());
	}

	// A frame drawn after the picture, up to that place in the order, that holds it whole.
	bool IsHidden(const SDrawnPicture& picture, size_t until) const
	{
		for (const auto& [window, frame] : m_Frames)
			if (frame.order > picture.order && frame.order < until && Inside(picture.box, frame.box))
				return true;
		return false;
	}

	// The frame of the innermost of the windows that has one.
	const SFrame* FrameAround(const std::vector<const CFixedWindow*>& windows) const
	{
		for (const CFixedWindow* window : windows)
			if (const auto frame = m_Frames.find(window); frame != m_Frames.end())
				return &frame->second;
		return nullptr;
	}

	static SBox Rim(const SFrame& frame)
	{
		return SBox{frame.box.left + frame.rimX, frame.box.top + frame.rimY, frame.box.right - frame.rimX, frame.box.bottom - frame.rimY};
	}

	static bool Inside(const SBox& inner, const SBox& outer)
	{
		return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
	}

	static std::string PictureName(const SDrawnPicture& picture)
	{
		const std::string window = picture.windows.empty() ? "(none)" : picture.windows.back()->GetTypeName();
		return "window " + window + ", " + picture.element;
	}

	// A scroll bar's arrows, track and slider lie inside the frame of its window, and no other control is drawn over
	// them.
	void CheckScrollbars(std::vector<std::string>& faults) const
	{
		std::vector<const CScrollbar*> named;
		for (const SDrawnPicture& part : m_Pictures)
		{
			if (part.scrollbar == nullptr || part.window == nullptr ||
				std::find(named.begin(), named.end(), part.scrollbar) != named.end())
				continue;
			std::string fault;
			if (const auto frame = m_Frames.find(part.window); frame != m_Frames.end())
			{
				const SBox& window = frame->second.box;
				if (part.box.left < window.left || part.box.top < window.top || part.box.right > window.right ||
					part.box.bottom > window.bottom)
					fault = "sticks out of its frame at " + Describe(part.box);
			}
			for (const SDrawnPicture& other : m_Pictures)
				if (fault.empty() && other.group == part.group && other.scrollbar != part.scrollbar && other.order > part.order &&
					Overlap(part.box, other.box))
					fault = "is covered by " + other.element + " at " + Describe(other.box);
			if (fault.empty())
				continue;
			named.push_back(part.scrollbar);
			faults.push_back("window " + part.window->GetTypeName() + ", a scroll bar " + fault);
		}
	}

	// For a text the font wrapped: the box width it takes to keep the text's own lines whole.
	static std::string Needs(const SDrawnText& text)
	{
		if (text.wrapFont == nullptr)
			return std::string();
		const int width = UnbrokenWidth(text.wrapped, text.wrapWidth, text.wrapBorder, *text.wrapFont);
		return width > 0 ? " (a sprite " + std::to_string(width) + " wide keeps its lines whole)" : std::string();
	}

	// The narrowest box width from that one up at which the font's wrap leaves the text's lines as they are.
	static int UnbrokenWidth(const std::string& text, int width, int borderX, CFont& font)
	{
		const size_t lines = SplitTextLines(text).size();
		for (int wider = width; wider < width + 1000; ++wider)
		{
			const std::vector<SWrappedLine> wrapped = WrapBoxTextLines(text, wider, borderX, font);
			if (wrapped.size() <= lines && std::none_of(wrapped.begin(), wrapped.end(), [](const SWrappedLine& line) { return line.soft; }))
				return wider;
		}
		return 0;
	}

	static std::string Name(const SDrawnText& text) { return "window " + text.window + ", " + text.element + " \"" + text.text + "\""; }

	// Letters closer than a pixel are apart: a line's height holds the space above and below the letters.
	static bool Overlap(const SBox& a, const SBox& b)
	{
		const int width = std::min(a.right, b.right) - std::max(a.left, b.left);
		const int height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
		return width > 1 && height > 1;
	}

	void Collect()
	{
		m_Texts.clear();
		m_Windows.clear();
		std::map<const CRenderObject*, const CGuiObject*> owners;
		for (const CInterfaceOwner& entry : m_Graphics.GetInterfaceOwnerRegistrations())
			if (const auto* object = dynamic_cast<const CGuiObject*>(entry.m_Owner))
				owners[entry.m_Object] = object;
		std::map<const CRenderObject*, const CFixedWindow*> windows;
		for (const CGuiObject* object : m_Manager.GetObjects())
			if (const auto* window = dynamic_cast<const CFixedWindow*>(object); window != nullptr && !window->IsReleasePending())
				windows[&window->GetRoot()] = window;
		std::vector<const CRenderObject*> groups;
		m_Scrollbars.clear();
		m_Frames.clear();
		for (const CGuiObject* object : m_Manager.GetObjects())
			if (const auto* scrollbar = dynamic_cast<const CScrollbar*>(object); scrollbar != nullptr && scrollbar->IsVisible())
				m_Scrollbars[&scrollbar->GetRenderRoot()] = scrollbar;
		m_Pictures.clear();
		size_t order = 0;
		for (const CRenderObject* drawn : m_Graphics.GetDrawnObjects())
		{
			++order;
			const auto* object = dynamic_cast<const CTextRenderObject*>(drawn);
			const auto* sprite = dynamic_cast<const CTextSpriteObject*>(drawn);
			if (object == nullptr && sprite == nullptr)
			{
				CollectPicture(*drawn, order, owners, windows);
				continue;
			}
			if (object != nullptr && (object->GetFont() == nullptr || IsBlank(object->GetText())))
				continue;
			if (sprite != nullptr && (sprite->GetFont() == nullptr || IsBlank(sprite->GetText())))
				continue;
			if (object == nullptr && sprite == nullptr)
				continue;
			SDrawnText text;
			text.order = order;
			text.text = object != nullptr ? object->GetText() : sprite->GetText();
			const auto owner = owners.find(drawn);
			const CGuiObject* element = owner != owners.end() ? owner->second : nullptr;
			text.element = element != nullptr ? element->GetTypeName() : "text";
			// The window drawn outermost around the text holds it.
			const CFixedWindow* outer = nullptr;
			for (const CRenderObject* parent = drawn->GetParent(); parent != nullptr; parent = parent->GetParent())
				if (const auto found = windows.find(parent); found != windows.end())
				{
					outer = found->second;
					text.group = parent;
					text.windows.push_back(found->second);
				}
			text.window = outer != nullptr ? outer->GetTypeName() : "(none)";
			if (text.group == nullptr)
				text.group = drawn;
			else if (std::find(groups.begin(), groups.end(), text.group) == groups.end())
			{
				groups.push_back(text.group);
				m_Windows.push_back(outer);
			}
			if (object != nullptr)
			{
				const auto* box = dynamic_cast<const CInstantTextBox*>(element);
				const auto* type = box != nullptr ? dynamic_cast<const CInstantTextBoxType*>(box->GetType()) : nullptr;
				text.fixedHeight = type != nullptr && type->GetDefinition().maxHeight > 0;
				Place(*object, text);
			}
			else
			{
				Place(*sprite, text);
				text.onOwnPicture = sprite->HoldsBackground();
				// A text box of a given height keeps its text inside it, though its sprite grows with the text, unless
				// the text was laid out at its full height (as a tooltip's is).
				const auto* box = dynamic_cast<const CTextBox*>(element);
				const int maxHeight = box != nullptr ? box->GetDefinition().maxHeight : 0;
				if (maxHeight > 0 && sprite->GetBoxHeight() != 0)
					text.box.bottom = std::min(text.box.bottom, text.box.top - sprite->GetTextMargin().y + maxHeight - sprite->GetTextMargin().y);
			}
			m_Texts.push_back(std::move(text));
		}
	}

	// A text rendered into the sprite's texture: the quad is the box, the margin inside it; a fitted text and a
	// button's text stand in the middle of the box's height. The lines are the ones the font draws: a system font
	// wraps a text without background in the sprite's box before it lays it out.
	static void Place(const CTextSpriteObject& sprite, SDrawnText& text)
	{
		float x = 0.0f;
		float y = 0.0f;
		sprite.GetScreenPosition(x, y);
		const uint32_t size = sprite.GetSize();
		const STextPair margin = sprite.GetTextMargin();
		const int left = static_cast<int>(x);
		const int top = static_cast<int>(y);
		text.box = SBox{left + margin.x, top + margin.y, left + static_cast<int>(size & 0xFFFFu) - margin.x,
			top + static_cast<int>(size >> 16) - margin.y};
		text.fixedHeight = true;
		uint16_t inkWidth = 0;
		uint16_t inkHeight = 0;
		// The box the sprite lays its text out in: one frame of a button's background, the box of a text box.
		const STextPair layout = sprite.GetLayoutBox();
		const bool framed = sprite.GetFrameCount() >= 2;
		const int width = layout.x != 0 ? layout.x : 4096;
		const int height = layout.y != 0 ? layout.y : 4096;
		// A fitted text is shortened to its box, kept clear of the right edge by a letter, before it is drawn.
		std::string shown = text.text;
		if (!framed && sprite.IsFitted() && layout.y != 0)
			sprite.GetFont()->FitText(text.text, shown, width - sprite.GetFont()->GetCharWidth(), height, margin);
		// Drawn on its own, a text shows the lines of the box wrap; drawn over a background, it is laid out as it is.
		if (layout.x != 0 && !sprite.HoldsBackground() && dynamic_cast<CSystemFont*>(sprite.GetFont()) != nullptr)
		{
			const std::vector<SWrappedLine> lines = WrapBoxTextLines(shown, width, margin.x, *sprite.GetFont());
			text.brokenWord = std::any_of(lines.begin(), lines.end(), [](const SWrappedLine& line) { return line.soft; });
			if (text.brokenWord || lines.size() > SplitTextLines(shown).size())
			{
				text.wrapFont = sprite.GetFont();
				text.wrapped = shown;
				text.wrapWidth = width;
				text.wrapBorder = margin.x;
			}
			shown = JoinWrappedLines(lines);
		}
		sprite.GetFont()->MeasureText(shown, width, height, margin, inkWidth, inkHeight);
		int inkLeft = text.box.left;
		if (sprite.GetFormat() == 1)
			inkLeft = text.box.right - inkWidth;
		else if (sprite.GetFormat() == 2)
			inkLeft = (text.box.left + text.box.right - inkWidth) / 2;
		if (framed && layout.x != 0)
			text.face = SBox{left, top, left + layout.x, top + layout.y};
		int inkTop = text.box.top;
		if (sprite.IsFitted() || framed)
			inkTop = (text.box.top + text.box.bottom - inkHeight) / 2;
		text.ink = SBox{inkLeft, inkTop, inkLeft + inkWidth, inkTop + inkHeight};
	}

	// A picture of a control (not a window's background) with its place on the screen.
	void CollectPicture(const CRenderObject& drawn, size_t order, const std::map<const CRenderObject*, const CGuiObject*>& owners,
		const std::map<const CRenderObject*, const CFixedWindow*>& windows)
	{
		const auto* picture = dynamic_cast<const C2DGfxObject*>(&drawn);
		const auto owner = owners.find(&drawn);
		if (picture == nullptr || owner == owners.end() || owner->second == nullptr)
			return;
		SDrawnPicture entry;
		entry.order = order;
		entry.element = owner->second->GetTypeName();
		float x = 0.0f;
		float y = 0.0f;
		picture->GetScreenPosition(x, y);
		const uint32_t size = picture->GetSize();
		entry.box = SBox{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + static_cast<int>(size & 0xFFFFu),
			static_cast<int>(y) + static_cast<int>(size >> 16)};
		for (const CRenderObject* parent = drawn.GetParent(); parent != nullptr; parent = parent->GetParent())
		{
			if (const auto found = windows.find(parent); found != windows.end())
			{
				entry.group = parent;
				if (entry.window == nullptr)
					entry.window = found->second;
				entry.windows.push_back(found->second);
				if (found->second->GetBackground() == owner->second)
				{
					const auto* cornered = dynamic_cast<const CCorneredTileSpriteType*>(picture->GetGfxType());
					SFrame frame{entry.box, cornered != nullptr ? cornered->GetBorderX() : 0, cornered != nullptr ? cornered->GetBorderY() : 0, order};
					for (const CRenderObject* above = parent->GetParent(); above != nullptr && frame.outermost; above = above->GetParent())
						frame.outermost = !windows.contains(above);
					m_Frames[found->second] = frame;
					return;
				}
			}
			if (const auto scrollbar = m_Scrollbars.find(parent); scrollbar != m_Scrollbars.end() && entry.scrollbar == nullptr)
				entry.scrollbar = scrollbar->second;
		}
		m_Pictures.push_back(std::move(entry));
	}

	static bool IsBlank(const std::string& text)
	{
		return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
	}

	// The box and the letters as the font draws them: the box moved by the world place and the anchor, the border
	// inside it, the text wrapped at its words and aligned by the format.
	void Place(const CTextRenderObject& object, SDrawnText& text) const
	{
		const SMatrix& world = object.GetWorldMatrix();
		const STextPair position = object.GetBoxPosition();
		const STextPair border = object.GetBorder();
		STextPair reference = object.GetReferenceSize();
		if (reference.x == 0 && reference.y == 0)
			reference = STextPair{m_Graphics.GetScreenWidth(), m_Graphics.GetScreenHeight()};
		const int orientation = object.GetOrientation();
		int x = position.x + static_cast<int>(world.m[3][0]);
		int y = position.y - static_cast<int>(world.m[3][1]);
		if (orientation == CTextRenderObject::LOWER_LEFT)
			y += reference.y;
		else if (orientation == CTextRenderObject::CENTER)
		{
			x += reference.x / 2;
			y += reference.y / 2;
		}
		const int width = object.GetBoxWidth();
		const int height = object.GetBoxHeight();
		text.box = SBox{x + border.x, y + border.y, x + width - border.x, y + height - border.y};
		uint16_t inkWidth = 0;
		uint16_t inkHeight = 0;
		object.GetFont()->MeasureText(text.text, width + border.x, height, border, inkWidth, inkHeight);
		int left = text.box.left;
		if (object.GetFormat() == 1)
			left = text.box.right - inkWidth;
		else if (object.GetFormat() == 2)
			left = (text.box.left + text.box.right - inkWidth) / 2;
		int top = text.box.top;
		if (object.GetFormat() == 2 && orientation == CTextRenderObject::CENTER)
			top = (text.box.top + text.box.bottom - inkHeight) / 2;
		text.ink = SBox{left, top, left + inkWidth, top + inkHeight};
	}

	CGraphics& m_Graphics;
	CGuiManager& m_Manager;
	std::vector<SDrawnText> m_Texts;
	std::vector<SDrawnPicture> m_Pictures;
	std::map<const CRenderObject*, const CScrollbar*> m_Scrollbars;
	std::map<const CFixedWindow*, SFrame> m_Frames;
	std::vector<const CFixedWindow*> m_Windows;
	bool m_OverTheMap = false;
};

// The faults of the frame drawn last, each line led by the screen's name.
inline std::vector<std::string> CheckScreenLayout(const std::string& screen, CGraphics& graphics, CGuiManager& manager, bool overTheMap = false)
{
	CLayoutCheck check(graphics, manager, overTheMap);
	std::vector<std::string> faults = check.Check();
	for (std::string& fault : faults)
		fault = screen + ": " + fault;
	return faults;
}

// The lines, one under the other: a failed check's message.
inline std::string JoinFaultLines(const std::vector<std::string>& lines)
{
	std::string joined;
	for (const std::string& line : lines)
		joined += line + "\n";
	return joined;
}
