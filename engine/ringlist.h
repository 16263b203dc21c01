#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

// A circular singly linked list that owns its nodes. Node is a record with a
// `Node* next` member. Cleared nodes are kept for the next appends, so a list
// that is filled and cleared again and again (the search's move lists, the
// draw queue) allocates only while it grows beyond its largest size so far.
template <typename Node>
class RingList {
public:
    std::int32_t count = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
    Node* cursor = nullptr;

    // Walks the `count` nodes from the head once; the ring itself has no end.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = const Node*;
        using reference = const Node&;

        const_iterator() = default;
        const_iterator(const Node* first, std::int32_t count) : node(first), left(count) {}

        reference operator*() const { return *node; }
        pointer operator->() const { return node; }
        const_iterator& operator++()
        {
            node = node->next;
            --left;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.left == b.left; }

    private:
        const Node* node = nullptr;
        std::int32_t left = 0;  // nodes still to visit, this one included
    };

    RingList() = default;
    RingList(const RingList&) = delete;
    RingList& operator=(const RingList&) = delete;

    const_iterator begin() const { return {head, count}; }
    const_iterator end() const { return {}; }

    // Appends a copy of the node's data; the list sets the link.
    Node* Append(const Node& value)
    {
        Node* node = Acquire();
        *node = value;
        if (count == 0) {
            head = tail = cursor = node;
        } else {
            tail->next = node;
            tail = node;
        }
        node->next = head;
        ++count;
        return node;
    }

    void Clear()
    {
        Node* node = head;
        for (std::int32_t i = 0; i < count; ++i) {
            Node* following = node->next;
            spare.push_back(node);
            node = following;
        }
        count = 0;
        head = tail = cursor = nullptr;
    }

    // The node n steps from the head, or none past the end.
    Node* At(std::int32_t n) const
    {
        if (n < 0 || n >= count)
            return nullptr;
        Node* node = head;
        while (n-- > 0)
            node = node->next;
        return node;
    }

    // Unlinks `node`, whose predecessor in the ring is `previous`, and keeps
    // head, tail and cursor on live nodes.
    void Remove(Node* previous, Node* node)
    {
        if (count == 1) {
            Clear();
            return;
        }
        previous->next = node->next;
        if (head == node)
            head = node->next;
        if (tail == node)
            tail = previous;
        if (cursor == node)
            cursor = node->next;
        --count;
        spare.push_back(node);
    }

private:
    Node* Acquire()
    {
        if (!spare.empty()) {
            Node* node = spare.back();
            spare.pop_back();
            return node;
        }
        storage.push_back(std::make_unique<Node>());
        return storage.back().get();
    }

    std::vector<std::unique_ptr<Node>> storage;  // every node ever made
    std::vector<Node*> spare;                    // nodes not in the ring
};
