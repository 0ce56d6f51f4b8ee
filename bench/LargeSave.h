// A saved game of the stress world grown to a size of choice, for the benchmarks of large saves: the armies of
// every country are raised again and again under new ids, as a long game with many armies writes them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace large_save
{
// The number an id line ("<tabs>id=N") holds; 0 for any other line.
inline std::uint64_t IdNumber(const std::string& line)
{
	const std::size_t tabs = line.find_first_not_of('\t');
	if (tabs == std::string::npos || line.compare(tabs, 3, "id=") != 0 || line.size() == tabs + 3)
		return 0;
	const std::string digits = line.substr(tabs + 3);
	return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ? std::stoull(digits) : 0;
}

// The army block with a new number for each id the army and its regiments own: an id line two lines under a line
// that opens an id block. The ids of references (its leaders, a regiment's killer) stay.
inline std::string Renumbered(const std::string& block, std::uint64_t& next)
{
	std::vector<std::string> lines;
	std::istringstream stream(block);
	for (std::string line; std::getline(stream, line);)
		lines.push_back(line);
	std::string out;
	for (std::size_t i = 0; i < lines.size(); ++i)
	{
		const bool own = i >= 2 && IdNumber(lines[i]) != 0 && lines[i - 2].ends_with("\tid=");
		out += own ? lines[i].substr(0, lines[i].find("id=") + 3) + std::to_string(next++) : lines[i];
		out += '\n';
	}
	return out;
}

// The save with its armies repeated, each copy renumbered, until it holds at least the bytes asked for.
inline std::string Enlarged(const std::string& save, std::size_t bytes)
{
	const std::string open = "\tarmy=\n\t{\n";
	const std::string close = "\n\t}\n";
	std::vector<std::pair<std::size_t, std::string>> armies;
	for (std::size_t at = save.find(open); at != std::string::npos; at = save.find(open, at + 1))
	{
		const std::size_t end = save.find(close, at);
		armies.emplace_back(end + close.size(), save.substr(at, end + close.size() - at));
	}
	if (armies.empty())
		return save;
	std::size_t armyBytes = 0;
	for (const auto& army : armies)
		armyBytes += army.second.size();
	const std::size_t copies = bytes > save.size() ? (bytes - save.size()) / armyBytes + 1 : 0;
	// Far beyond the ids the game has drawn.
	std::uint64_t next = 100000000;
	std::string out;
	out.reserve(save.size() + copies * armyBytes + copies * armies.size() * 16);
	std::size_t from = 0;
	for (const auto& [after, block] : armies)
	{
		out.append(save, from, after - from);
		for (std::size_t copy = 0; copy < copies; ++copy)
			out += Renumbered(block, next);
		from = after;
	}
	out.append(save, from, std::string::npos);
	return out;
}
}
