#pragma once

namespace ui {

// The kind of a message to the operator. Plain, so that rules which refuse
// with a message can name it without the widget layer.
enum class Icon { Error, Warning, Question, Information };

} // namespace ui
