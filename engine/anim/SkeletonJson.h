#pragma once
// Skeleton files: JSON to SkeletonData and back (the format is docs/skeletons.md), and sets of loose
// attachments (weapons). Reading is strict: every count, length, number and reference is checked, and
// a file that breaks a rule is refused with one message naming the file and the field, e.g.
//   hero.json: bones[3].parent: unknown bone "hipp"
// It never throws and never crashes on bad input.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine::SkeletonJson {

// `source` names the file in messages. Null with `error` set when refused.
std::shared_ptr<SkeletonData> Read(std::string_view text, std::string_view source, std::string& error);
std::shared_ptr<SkeletonData> ReadFile(const std::filesystem::path& path, std::string& error);

std::shared_ptr<AttachmentSet> ReadAttachments(std::string_view text, std::string_view source, std::string& error);
std::shared_ptr<AttachmentSet> ReadAttachmentsFile(const std::filesystem::path& path, std::string& error);

// Numbers are rounded to 4 decimals, so the output is compact and the same on every machine.
std::string Write(const SkeletonData& data);
std::string WriteAttachments(const AttachmentSet& set);

}  // namespace engine::SkeletonJson
