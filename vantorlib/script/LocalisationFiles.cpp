#include "script/LocalisationFiles.h"

#include <algorithm>

namespace
{
	std::string PathIn(const std::string& folder, const std::string& file)
	{
		if (folder.empty() || folder.back() == '/')
		{
			return folder + file;
		}
		return folder + '/' + file;
	}
}

std::vector<std::string> ChooseLocalisationFiles(const std::string& baseFolder, const std::vector<std::string>& baseFiles,
	const std::string& modFolder, const std::vector<std::string>& modFiles, int mode)
{
	std::vector<std::string> paths;
	if (mode != LOCALISATION_MOD)
	{
		for (const std::string& file : baseFiles)
		{
			const bool replaced = mode != LOCALISATION_BASE && std::find(modFiles.begin(), modFiles.end(), file) != modFiles.end();
			if (!replaced)
			{
				paths.push_back(PathIn(baseFolder, file));
			}
		}
	}
	if (mode != LOCALISATION_BASE)
	{
		for (const std::string& file : modFiles)
		{
			paths.push_back(PathIn(modFolder, file));
		}
	}
	return paths;
}
