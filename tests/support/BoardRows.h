// Boards in tests written as rows, such as "S.O|.O.|S.S", and the rule read afresh to check the
// game's own reading against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Board.h"

namespace avix::test {

// "S.O|.O.|S.S": rows split by '|', '.' an empty square.
inline Board boardFrom(std::string_view text)
{
    std::vector<std::string_view> rows;
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        rows.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    Board board(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            board.set(board.index(r, c), ch == 'S' ? Letter::S : ch == 'O' ? Letter::O : Letter::None);
        }
    return board;
}

inline std::string rowsOf(const Board& board)
{
    std::string text;
    for (int r = 0; r < board.rows(); ++r) {
        if (r > 0)
            text += '|';
        for (int c = 0; c < board.cols(); ++c)
            text += board.at(r, c) == Letter::S ? 'S' : board.at(r, c) == Letter::O ? 'O' : '.';
    }
    return text;
}

// Every S-O-S line on the board, across, down and on both diagonals.
inline int countLines(const Board& b)
{
    int lines = 0;
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c)
            for (const auto& s : steps)
                lines += b.letterOrNone(r, c) == Letter::S && b.letterOrNone(r + s[0], c + s[1]) == Letter::O
                         && b.letterOrNone(r + 2 * s[0], c + 2 * s[1]) == Letter::S;
    return lines;
}

// The rule read afresh: a letter on an empty square scores when it adds a line to the board.
inline bool scoresHere(Board board, int index)
{
    const int before = countLines(board);
    for (Letter letter : {Letter::S, Letter::O}) {
        board.set(index, letter);
        if (countLines(board) > before)
            return true;
    }
    return false;
}

} // namespace avix::test
