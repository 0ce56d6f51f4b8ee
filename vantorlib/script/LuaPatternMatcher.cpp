/*
 * Runs Lua patterns by backtracking and puts the results on the Lua stack. Each entry function
 * fills an SMatch on its own stack with Begin, then tries Match at one start after another. Match
 * guards the nesting depth and hands over to MatchItems, which walks the pattern and recurses
 * through the helpers wherever an item has a choice to take back. Captures sit in the SMatch, and
 * PushCaptures turns them into Lua values after a success. Work is counted by Step and handed on
 * by Flush at the end; the meter may leave by a Lua error, so nothing here may own a resource.
 */
#include "script/LuaPatternMatcher.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

// Lua's headers give their functions no C linkage of their own in C++, so without this block the
// names would not link to a library built as C.
extern "C"
{
#include <lauxlib.h>
#include <lua.h>
}

namespace
{
	constexpr int MAX_CAPTURES = 32;
	// Real capture lengths are zero or more, so these two negative values in the length field mark
	// the captures that hold no text.
	constexpr std::ptrdiff_t CAPTURE_UNFINISHED = -1;
	constexpr std::ptrdiff_t CAPTURE_POSITION = -2;
	// Pattern items one match may nest (optional items and captures recurse).
	constexpr int MAX_DEPTH = 200;
	// Steps handed to the meter at once.
	constexpr int METER_STEPS = 1024;
	// Bytes compared, searched or copied that count as one step.
	constexpr std::size_t BYTES_PER_STEP = 16;
	// The most steps one piece of work is charged at once.
	constexpr std::size_t MAX_STEPS_AT_ONCE = std::size_t{1} << 24;
	// Outside a set, "%" starts a class such as %d, a special item (%b, %f, %1) or a literal
	// character such as "%.".
	constexpr char ESCAPE = '%';
	// A pattern without any of these is searched for as plain text by find.
	const char* const SPECIALS = "^$*+?.([%-";

	// Plain data only: a Lua error leaves these functions by a long jump, past any destructor.
	struct SMatch
	{
		const char* subject;
		const char* subjectEnd;
		// Patterns end at their first zero byte, as Lua 5.1's do.
		const char* patternEnd;
		lua_State* state;
		// May raise a Lua error and not return, so the SMatch must be consistent before it is
		// called.
		LuaWorkMeter meter;
		// Captures opened so far. Entries from this index on are left over or unset and must not
		// be read.
		int level;
		int depth;
		// Work done but not yet given to the meter; it stays below METER_STEPS between calls of
		// Step.
		int steps;
		struct
		{
			const char* start;
			std::ptrdiff_t length;
		} captures[MAX_CAPTURES];
	};

	// Plain char may be signed. The ctype functions need a value of 0 to 255, and set ranges must
	// order bytes from 128 up after the ASCII ones.
	int Byte(char c)
	{
		return static_cast<unsigned char>(c);
	}

	// Batches the work, so that the meter is called about once in METER_STEPS steps rather than
	// for every character.
	void Step(SMatch& m, int steps = 1)
	{
		m.steps += steps;
		if (m.steps < METER_STEPS)
			return;
		const int charged = m.steps;
		// Cleared before the call, so that the same steps are not charged again by a later Step or
		// Flush.
		m.steps = 0;
		m.meter(m.state, charged);
	}

	int StepsForBytes(std::size_t bytes)
	{
		// The 1 makes even an empty comparison cost something, so 100 bytes cost 1 + 100 / 16 = 7
		// steps. The cap is applied before the cast, which keeps the result inside an int.
		return 1 + static_cast<int>(std::min(bytes / BYTES_PER_STEP, MAX_STEPS_AT_ONCE));
	}

	// Hands the steps not yet charged to the meter, as a function ends.
	void Flush(SMatch& m)
	{
		const int charged = m.steps;
		m.steps = 0;
		if (charged > 0)
			m.meter(m.state, charged);
	}

	// Reads the meter from upvalue 1, so every closure that calls this must carry it there. The
	// captures stay unset, since level 0 means that none is valid.
	void Begin(SMatch& m, lua_State* state, const char* subject, std::size_t length, const char* pattern)
	{
		m.subject = subject;
		m.subjectEnd = subject + length;
		m.patternEnd = pattern + std::strlen(pattern);
		m.state = state;
		m.meter = reinterpret_cast<LuaWorkMeter>(lua_touserdata(state, lua_upvalueindex(1)));
		m.level = 0;
		m.depth = 0;
		m.steps = 0;
	}

	// c is a subject byte and cls the character after "%". A character that names no class stands
	// for itself, which is how "%." matches only a dot.
	bool MatchClass(int c, int cls)
	{
		bool result = false;
		switch (std::tolower(cls))
		{
		case 'a': result = std::isalpha(c) != 0; break;
		case 'c': result = std::iscntrl(c) != 0; break;
		case 'd': result = std::isdigit(c) != 0; break;
		case 'l': result = std::islower(c) != 0; break;
		case 'p': result = std::ispunct(c) != 0; break;
		case 's': result = std::isspace(c) != 0; break;
		case 'u': result = std::isupper(c) != 0; break;
		case 'w': result = std::isalnum(c) != 0; break;
		case 'x': result = std::isxdigit(c) != 0; break;
		case 'z': result = c == 0; break;
		default: return cls == c;
		}
		// An upper-case class letter is the complement.
		return std::isupper(cls) != 0 ? !result : result;
	}

	// p is the set's "[", last its closing "]".
	bool MatchSet(int c, const char* p, const char* last)
	{
		// The answer when an entry of the set fits; "^" turns it round. In "[^0-9]" the byte '5'
		// is in the range and gives false, while 'x' fits nothing and gives true.
		bool found = true;
		if (*(p + 1) == '^')
		{
			found = false;
			++p;
		}
		// The increment comes first, so the loop skips the "[" or "^" and stops before the closing
		// "]".
		while (++p < last)
		{
			if (*p == ESCAPE)
			{
				++p;
				if (MatchClass(c, Byte(*p)))
					return found;
			}
			else if (*(p + 1) == '-' && p + 2 < last)
			{
				// A range needs a character on both sides of the "-" inside the set. In "[a-]" the
				// "-" is followed by the closing bracket, so it is taken literally.
				p += 2;
				if (Byte(*(p - 2)) <= c && c <= Byte(*p))
					return found;
			}
			else if (Byte(*p) == c)
				return found;
		}
		return !found;
	}

	// The end of the single-character class that starts at p.
	const char* ClassEnd(SMatch& m, const char* p)
	{
		const char c = *p++;
		if (c == ESCAPE)
		{
			if (p >= m.patternEnd)
				luaL_error(m.state, "malformed pattern (ends with '%%')");
			return p + 1;
		}
		if (c == '[')
		{
			if (*p == '^')
				++p;
			// The first character of a set is taken as it is, "]" included.
			do
			{
				if (p >= m.patternEnd)
					luaL_error(m.state, "malformed pattern (missing ']')");
				// The character after "%" is skipped unseen, so "[%]]" ends at its second "]".
				// MatchSet relies on the end found here.
				if (*(p++) == ESCAPE && p < m.patternEnd)
					++p;
			} while (*p != ']');
			return p + 1;
		}
		return p;
	}

	// Tests one subject byte against the one-character item from p to classEnd. Callers check
	// first that the subject has a byte left.
	bool SingleMatch(int c, const char* p, const char* classEnd)
	{
		switch (*p)
		{
		case '.':
			return true;
		case ESCAPE:
			return MatchClass(c, Byte(*(p + 1)));
		case '[':
			return MatchSet(c, p, classEnd - 1);
		default:
			return Byte(*p) == c;
		}
	}

	const char* Match(SMatch& m, const char* s, const char* p);

	// "%bxy": from an x to its balancing y.
	const char* MatchBalance(SMatch& m, const char* s, const char* p)
	{
		if (p >= m.patternEnd || p + 1 >= m.patternEnd)
			luaL_error(m.state, "unbalanced pattern");
		if (s >= m.subjectEnd || *s != *p)
			return nullptr;
		// The closing character is tested before the opening one, so if both are the same the next
		// occurrence ends the match. With "()" on "(a(b)c)d" the depth goes 1, 2, 1, 0, and the
		// result points at the "d".
		const char open = *p;
		const char close = *(p + 1);
		int depth = 1;
		while (++s < m.subjectEnd)
		{
			Step(m);
			if (*s == close)
			{
				if (--depth == 0)
					return s + 1;
			}
			else if (*s == open)
				++depth;
		}
		return nullptr;
	}

	// Greedy repetition: takes as many bytes as fit, then gives them back one at a time until the
	// rest of the pattern matches. For "a*ab" on "aaab" it counts 3, fails to find "ab" there, and
	// succeeds with 2. A count of 0 is tried too; "+" rules that out by consuming its first byte
	// before the call.
	const char* MaxExpand(SMatch& m, const char* s, const char* p, const char* classEnd)
	{
		std::ptrdiff_t count = 0;
		while (s + count < m.subjectEnd && SingleMatch(Byte(s[count]), p, classEnd))
		{
			Step(m);
			++count;
		}
		for (; count >= 0; --count)
		{
			if (const char* end = Match(m, s + count, classEnd + 1))
				return end;
		}
		return nullptr;
	}

	// Lazy repetition: tries the rest of the pattern first and takes another byte only when that
	// fails. Each attempt is metered in MatchItems, so the loop needs no Step of its own.
	const char* MinExpand(SMatch& m, const char* s, const char* p, const char* classEnd)
	{
		for (;;)
		{
			if (const char* end = Match(m, s, classEnd + 1))
				return end;
			if (s < m.subjectEnd && SingleMatch(Byte(*s), p, classEnd))
				++s;
			else
				return nullptr;
		}
	}

	// Opens a capture and matches the rest of the pattern inside this call, so that a failure can
	// take the capture back before the caller tries another way.
	const char* StartCapture(SMatch& m, const char* s, const char* p, std::ptrdiff_t what)
	{
		if (m.level >= MAX_CAPTURES)
			luaL_error(m.state, "too many captures");
		m.captures[m.level].start = s;
		m.captures[m.level].length = what;
		++m.level;
		const char* end = Match(m, s, p);
		if (end == nullptr)
			--m.level;
		return end;
	}

	// Closes the innermost capture still open, then matches the rest. For "(a(b))" the first ")"
	// closes capture 2 and the second capture 1; position captures are passed over because their
	// mark differs.
	const char* EndCapture(SMatch& m, const char* s, const char* p)
	{
		int open = m.level - 1;
		while (open >= 0 && m.captures[open].length != CAPTURE_UNFINISHED)
			--open;
		if (open < 0)
			luaL_error(m.state, "invalid pattern capture");
		m.captures[open].length = s - m.captures[open].start;
		const char* end = Match(m, s, p);
		if (end == nullptr)
			m.captures[open].length = CAPTURE_UNFINISHED;
		return end;
	}

	// "%1" to "%9": the text of a closed capture again.
	const char* MatchBackReference(SMatch& m, const char* s, int digit)
	{
		const int index = digit - '1';
		if (index < 0 || index >= m.level || m.captures[index].length == CAPTURE_UNFINISHED)
			luaL_error(m.state, "invalid capture index");
		// A position capture has a negative length and so fails the match here instead of reaching
		// memcmp.
		const std::ptrdiff_t length = m.captures[index].length;
		if (length < 0 || m.subjectEnd - s < length)
			return nullptr;
		Step(m, StepsForBytes(static_cast<std::size_t>(length)));
		return std::memcmp(m.captures[index].start, s, static_cast<std::size_t>(length)) == 0 ? s + length : nullptr;
	}

	// "%f[set]": where the character before is outside the set and the one at s inside it.
	const char* MatchFrontier(SMatch& m, const char* s, const char*& p)
	{
		// p is the caller's own pointer: it moves past "%f" here and past the set on success. The
		// subject position stays where it is, as a frontier consumes nothing.
		p += 2;
		if (*p != '[')
			luaL_error(m.state, "missing '[' after '%%f' in pattern");
		const char* classEnd = ClassEnd(m, p);
		// Both ends of the subject count as a zero byte. "%f[%w]" therefore matches at the start
		// of "hi", where 0 is outside the set and 'h' inside.
		const int previous = s == m.subject ? 0 : Byte(*(s - 1));
		const int current = s < m.subjectEnd ? Byte(*s) : 0;
		if (MatchSet(previous, p, classEnd - 1) || !MatchSet(current, p, classEnd - 1))
			return nullptr;
		p = classEnd;
		return s;
	}

	// Matches the items from p on against the subject from s; the end of the match or null.
	const char* MatchItems(SMatch& m, const char* s, const char* p)
	{
		// Items without a choice go round this loop and cost no depth. Those that may need undoing
		// call Match for the rest of the pattern, and its result is then final for this call.
		for (;;)
		{
			Step(m);
			if (p == m.patternEnd)
				return s;
			switch (*p)
			{
			case '(':
				if (*(p + 1) == ')')
					return StartCapture(m, s, p + 2, CAPTURE_POSITION);
				return StartCapture(m, s, p + 1, CAPTURE_UNFINISHED);
			case ')':
				return EndCapture(m, s, p + 1);
			case ESCAPE:
				if (*(p + 1) == 'b')
				{
					s = MatchBalance(m, s, p + 2);
					if (s == nullptr)
						return nullptr;
					// Skips "%b" and its two delimiters; MatchBalance has checked that both are
					// there.
					p += 4;
					continue;
				}
				if (*(p + 1) == 'f')
				{
					s = MatchFrontier(m, s, p);
					if (s == nullptr)
						return nullptr;
					continue;
				}
				if (std::isdigit(Byte(*(p + 1))) != 0)
				{
					s = MatchBackReference(m, s, Byte(*(p + 1)));
					if (s == nullptr)
						return nullptr;
					p += 2;
					continue;
				}
				break;
			case '$':
				// "$" is an anchor only as the last character of the pattern; anywhere else it
				// falls through to the single-character items.
				if (p + 1 == m.patternEnd)
					return s == m.subjectEnd ? s : nullptr;
				break;
			default:
				break;
			}
			const char* classEnd = ClassEnd(m, p);
			const bool single = s < m.subjectEnd && SingleMatch(Byte(*s), p, classEnd);
			// At the end of the pattern this reads its closing zero byte, which takes the default
			// branch as an item without a suffix.
			switch (*classEnd)
			{
			case '?':
				if (single)
				{
					if (const char* end = Match(m, s + 1, classEnd + 1))
						return end;
				}
				// Without the optional character the match goes on in this loop, as nothing is
				// left to undo.
				p = classEnd + 1;
				continue;
			case '*':
				return MaxExpand(m, s, p, classEnd);
			case '+':
				return single ? MaxExpand(m, s + 1, p, classEnd) : nullptr;
			case '-':
				return MinExpand(m, s, p, classEnd);
			default:
				if (!single)
					return nullptr;
				++s;
				p = classEnd;
				continue;
			}
		}
	}

	// Bounds the C stack that recursion can use. The depth is not restored when an error leaves,
	// which does no harm because the SMatch is abandoned with it.
	const char* Match(SMatch& m, const char* s, const char* p)
	{
		if (++m.depth > MAX_DEPTH)
			luaL_error(m.state, "pattern too complex");
		const char* end = MatchItems(m, s, p);
		--m.depth;
		return end;
	}

	// Pushes one value for a capture counted from 0. With no captures in the pattern, index 0
	// means the whole match from s to end, so "%1" in a replacement works without parentheses.
	void PushCapture(SMatch& m, int index, const char* s, const char* end)
	{
		if (index >= m.level)
		{
			if (index != 0)
				luaL_error(m.state, "invalid capture index");
			lua_pushlstring(m.state, s, static_cast<std::size_t>(end - s));
			return;
		}
		const std::ptrdiff_t length = m.captures[index].length;
		if (length == CAPTURE_UNFINISHED)
			luaL_error(m.state, "unfinished capture");
		// A position is given as Lua counts it, from 1.
		if (length == CAPTURE_POSITION)
			lua_pushinteger(m.state, m.captures[index].start - m.subject + 1);
		else
			lua_pushlstring(m.state, m.captures[index].start, static_cast<std::size_t>(length));
	}

	// The captures, or the whole match when the pattern has none and s is given; their count.
	int PushCaptures(SMatch& m, const char* s, const char* end)
	{
		const int count = m.level == 0 && s != nullptr ? 1 : m.level;
		luaL_checkstack(m.state, count, "too many captures");
		for (int i = 0; i < count; ++i)
			PushCapture(m, i, s, end);
		return count;
	}

	// A position as Lua counts it (from 1, negative from the end) as an offset into a text of that length.
	std::ptrdiff_t StartOffset(lua_Integer position, std::size_t length)
	{
		// With length 5, position -1 becomes 5 and then offset 4. Position 0 and those before the
		// start give offset 0, and 9 is cut to 5, the end of the text.
		if (position < 0)
			position += static_cast<lua_Integer>(length) + 1;
		const std::ptrdiff_t offset = std::max<lua_Integer>(position, 0) - 1;
		return std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(length));
	}

	const char* FindPlain(SMatch& m, const char* s, std::size_t length, const char* text, std::size_t textLength)
	{
		if (textLength == 0)
			return s;
		if (textLength > length)
			return nullptr;
		// The last place where the whole text still fits; it keeps memcmp inside the subject.
		const char* last = s + (length - textLength);
		while (s <= last)
		{
			const char* candidate = static_cast<const char*>(std::memchr(s, *text, static_cast<std::size_t>(last - s) + 1));
			// Charges the distance memchr has covered, and the comparison is charged separately
			// below. A text whose first byte is frequent thus pays for each candidate.
			Step(m, StepsForBytes(static_cast<std::size_t>((candidate != nullptr ? candidate : last) - s)));
			if (candidate == nullptr)
				return nullptr;
			Step(m, StepsForBytes(textLength));
			if (std::memcmp(candidate, text, textLength) == 0)
				return candidate;
			s = candidate + 1;
		}
		return nullptr;
	}

	// string.find (find set) and string.match.
	int FindOrMatch(lua_State* state, bool find)
	{
		std::size_t length = 0;
		std::size_t patternLength = 0;
		const char* s = luaL_checklstring(state, 1, &length);
		const char* p = luaL_checklstring(state, 2, &patternLength);
		const std::ptrdiff_t start = StartOffset(luaL_optinteger(state, 3, 1), length);
		SMatch m;
		Begin(m, state, s, length, p);
		// The plain search uses the pattern's full length, zero bytes included, while the matcher
		// stops at the first one.
		if (find && (lua_toboolean(state, 4) != 0 || std::strpbrk(p, SPECIALS) == nullptr))
		{
			const char* found = FindPlain(m, s + start, length - static_cast<std::size_t>(start), p, patternLength);
			Flush(m);
			if (found == nullptr)
			{
				lua_pushnil(state);
				return 1;
			}
			// For "lo" in "hello" the offset is 3, which gives 4 and 5: first and last position,
			// both included.
			lua_pushinteger(state, found - s + 1);
			lua_pushinteger(state, found - s + static_cast<std::ptrdiff_t>(patternLength));
			return 2;
		}
		const bool anchored = *p == '^';
		if (anchored)
			++p;
		const char* from = s + start;
		do
		{
			m.level = 0;
			if (const char* end = Match(m, from, p))
			{
				Flush(m);
				if (!find)
					return PushCaptures(m, from, end);
				lua_pushinteger(state, from - s + 1);
				lua_pushinteger(state, end - s);
				// The null s keeps PushCaptures from adding the whole match, as find returns only
				// positions and real captures.
				return PushCaptures(m, nullptr, nullptr) + 2;
			}
		} while (from++ < m.subjectEnd && !anchored);
		Flush(m);
		lua_pushnil(state);
		return 1;
	}

	int Find(lua_State* state)
	{
		return FindOrMatch(state, true);
	}

	int MatchFunction(lua_State* state)
	{
		return FindOrMatch(state, false);
	}

	// The iterator of string.gmatch; its upvalues: the meter, the subject, the pattern, the next offset.
	int NextMatch(lua_State* state)
	{
		std::size_t length = 0;
		const char* s = lua_tolstring(state, lua_upvalueindex(2), &length);
		const char* p = lua_tostring(state, lua_upvalueindex(3));
		SMatch m;
		Begin(m, state, s, length, p);
		// Resumes where the last match ended. The end itself is still tried, for a last empty
		// match; after that the stored offset is one past the length and the loop does not start.
		// A leading "^" is not stripped here, so it matches a literal "^".
		for (const char* from = s + lua_tointeger(state, lua_upvalueindex(4)); from <= m.subjectEnd; ++from)
		{
			m.level = 0;
			if (const char* end = Match(m, from, p))
			{
				Flush(m);
				// An empty match moves on by one, so the iteration ends.
				lua_pushinteger(state, end - s + (end == from ? 1 : 0));
				lua_replace(state, lua_upvalueindex(4));
				return PushCaptures(m, from, end);
			}
		}
		Flush(m);
		// No results read as nil in a generic for, which ends the loop.
		return 0;
	}

	int GMatch(lua_State* state)
	{
		luaL_checkstring(state, 1);
		luaL_checkstring(state, 2);
		lua_settop(state, 2);
		lua_pushvalue(state, lua_upvalueindex(1));
		// Puts the meter below the two strings, so that with the offset 0 on top the four values
		// become upvalues 1 to 4 in the order NextMatch reads them.
		lua_insert(state, 1);
		lua_pushinteger(state, 0);
		lua_pushcclosure(state, NextMatch, 4);
		return 1;
	}

	// A replacement text: "%0" to "%9" are the match and its captures, "%" before anything else that thing.
	void AddReplacementText(SMatch& m, luaL_Buffer& buffer, const char* s, const char* end)
	{
		std::size_t length = 0;
		const char* text = lua_tolstring(m.state, 3, &length);
		Step(m, StepsForBytes(length));
		for (std::size_t i = 0; i < length; ++i)
		{
			if (text[i] != ESCAPE)
			{
				luaL_addchar(&buffer, text[i]);
				continue;
			}
			// A "%" at the very end stands before the text's closing zero byte.
			++i;
			if (std::isdigit(Byte(text[i])) == 0)
				luaL_addchar(&buffer, text[i]);
			else if (text[i] == '0')
				luaL_addlstring(&buffer, s, static_cast<std::size_t>(end - s));
			else
			{
				// '1' becomes index 0, the first capture. The value goes on the Lua stack and
				// luaL_addvalue takes it off again, as the buffer may keep its own pieces there.
				PushCapture(m, text[i] - '1', s, end);
				luaL_addvalue(&buffer);
			}
		}
	}

	// Adds what replaces one match. A function gets all captures as arguments, while a table is
	// looked up by the first capture, or by the whole match if there is none.
	void AddReplacement(SMatch& m, luaL_Buffer& buffer, const char* s, const char* end)
	{
		lua_State* state = m.state;
		switch (lua_type(state, 3))
		{
		case LUA_TFUNCTION:
		{
			lua_pushvalue(state, 3);
			const int count = PushCaptures(m, s, end);
			lua_call(state, count, 1);
			break;
		}
		case LUA_TTABLE:
			PushCapture(m, 0, s, end);
			lua_gettable(state, 3);
			break;
		default:
			AddReplacementText(m, buffer, s, end);
			return;
		}
		// false or nil keeps the match as it was.
		if (lua_toboolean(state, -1) == 0)
		{
			lua_pop(state, 1);
			lua_pushlstring(state, s, static_cast<std::size_t>(end - s));
		}
		else if (lua_isstring(state, -1) == 0)
			luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
		luaL_addvalue(&buffer);
	}

	int GSub(lua_State* state)
	{
		std::size_t length = 0;
		const char* s = luaL_checklstring(state, 1, &length);
		const char* p = luaL_checkstring(state, 2);
		const int kind = lua_type(state, 3);
		// The default is the most matches there can be: one at each byte and an empty one at the
		// end.
		const int most = luaL_optint(state, 4, static_cast<int>(length) + 1);
		luaL_argcheck(state, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
			"string/function/table expected");
		SMatch m;
		Begin(m, state, s, length, p);
		const bool anchored = *p == '^';
		if (anchored)
			++p;
		luaL_Buffer buffer;
		luaL_buffinit(state, &buffer);
		int count = 0;
		while (count < most)
		{
			// A match that succeeded leaves its captures counted, so they are dropped before the
			// next try.
			m.level = 0;
			const char* end = Match(m, s, p);
			if (end != nullptr)
			{
				++count;
				AddReplacement(m, buffer, s, end);
			}
			// An empty match, or none, copies one byte and moves on, so the loop cannot stand
			// still. Replacing "x*" by "-" in "abc" gives "-a-b-c-" and a count of 4.
			if (end != nullptr && end > s)
				s = end;
			else if (s < m.subjectEnd)
				luaL_addchar(&buffer, *s++);
			else
				break;
			if (anchored)
				break;
		}
		Flush(m);
		// Copies the part not looked at when the limit or the anchor ended the loop; after a full
		// run it is empty.
		luaL_addlstring(&buffer, s, static_cast<std::size_t>(m.subjectEnd - s));
		luaL_pushresult(&buffer);
		lua_pushinteger(state, count);
		return 2;
	}
}

void CLuaPatternMatcher::Install(lua_State* state, LuaWorkMeter meter)
{
	const luaL_Reg functions[] = {{"find", Find}, {"match", MatchFunction}, {"gmatch", GMatch}, {"gsub", GSub}};
	lua_getglobal(state, "string");
	for (const luaL_Reg& function : functions)
	{
		// Each closure holds the meter as upvalue 1, where Begin and GMatch expect it.
		lua_pushlightuserdata(state, reinterpret_cast<void*>(meter));
		lua_pushcclosure(state, function.func, 1);
		lua_setfield(state, -2, function.name);
	}
	lua_pop(state, 1);
}
