#pragma once
// Where a text block sits relative to its object's position.
namespace Engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

}  // namespace Engine
