// Writes the map of the sample world, or of the large stress world, into a data folder.
#include "MapGenerator.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
	const bool stress = argc == 3 && std::strcmp(argv[1], "stress") == 0;
	const bool sample = argc == 3 && std::strcmp(argv[1], "sample") == 0;
	if (!stress && !sample)
	{
		std::cerr << "Usage: make_map sample|stress <data folder>\n"
					 "  sample  the sample world of data/ (312 land and 100 sea provinces)\n"
					 "  stress  the stress world of the benchmarks (2,000 provinces)\n";
		return 2;
	}
	try
	{
		GenerateWorldMap(stress ? SMapSettings::Stress() : SMapSettings::Sample(), argv[2]);
	}
	catch (const std::exception& error)
	{
		std::cerr << "make_map: " << error.what() << std::endl;
		return 1;
	}
	return 0;
}
